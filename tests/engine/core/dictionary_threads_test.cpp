// Copies of one dictionary share its storage and are handed to workers; two
// threads reading their copies at once (each lookup may build the key
// index) must both find every key, and the race detector must see no race.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/variant.h"

namespace {

using eng::Dictionary;

// Every key's value as read through `copy`, checked; the misses checked too.
int wrong_reads(const Dictionary& copy, int count) {
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        const std::string key = "word_" + std::to_string(i);
        const eng::Variant* found = copy.find(key);
        if (found == nullptr || found->to_int() != i || !copy.has(key) || copy.get(key).to_int() != i) ++wrong;
        if (copy.has("missing_" + std::to_string(i))) ++wrong;
    }
    return wrong;
}

TEST(DictionaryThreads, TwoThreadsReadCopiesOfOneLargeDictionaryAtOnce) {
    constexpr int kEntries = 3000, kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Dictionary::Entry> entries;
        for (int i = 0; i < kEntries; ++i) entries.emplace_back("word_" + std::to_string(i), i);
        const Dictionary original = Dictionary::from_entries(std::move(entries));  // no lookup yet: no index
        const Dictionary first = original, second = original;
        std::latch start(2);
        int wrong_first = -1, wrong_second = -1;
        std::thread a([&] {
            start.arrive_and_wait();
            wrong_first = wrong_reads(first, kEntries);
        });
        std::thread b([&] {
            start.arrive_and_wait();
            wrong_second = wrong_reads(second, kEntries);
        });
        a.join();
        b.join();
        ASSERT_EQ(wrong_first, 0) << "round " << round;
        ASSERT_EQ(wrong_second, 0) << "round " << round;
    }
}

// A copy written on one thread gets its own storage: the other thread's
// reads of the shared one stay whole.
TEST(DictionaryThreads, ACopyChangedWhileAnotherIsReadKeepsTheOtherWhole) {
    constexpr int kEntries = 2000;
    std::vector<Dictionary::Entry> entries;
    for (int i = 0; i < kEntries; ++i) entries.emplace_back("word_" + std::to_string(i), i);
    const Dictionary original = Dictionary::from_entries(std::move(entries));
    Dictionary written = original;
    const Dictionary read = original;
    std::latch start(2);
    int wrong = -1;
    std::thread reader([&] {
        start.arrive_and_wait();
        wrong = wrong_reads(read, kEntries);
    });
    start.arrive_and_wait();
    for (int i = 0; i < kEntries; i += 2) written.erase("word_" + std::to_string(i));
    written.set("word_extra", -1);
    reader.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(written.size(), std::size_t(kEntries / 2 + 1));
    EXPECT_FALSE(written.has("word_0"));
    EXPECT_EQ(written.get("word_1").to_int(), 1);
    EXPECT_EQ(wrong_reads(original, kEntries), 0);
}

// A worker reads its copy and lets go of it; the game's thread, then the
// only holder, writes in place. The worker's reads must come before those
// writes by the holders' count alone (nothing else orders them here).
TEST(DictionaryThreads, AStorageAWorkerLetGoOfIsWrittenInPlaceOnlyAfterItsReads) {
    constexpr int kEntries = 500, kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<Dictionary::Entry> entries;
        for (int i = 0; i < kEntries; ++i) entries.emplace_back("word_" + std::to_string(i), i);
        Dictionary record = Dictionary::from_entries(std::move(entries));
        std::atomic<bool> let_go{false};
        int wrong = -1;
        std::thread worker([&, copy = record]() mutable {
            wrong = wrong_reads(copy, kEntries);
            copy = Dictionary();
            let_go.store(true, std::memory_order_relaxed);
        });
        while (!let_go.load(std::memory_order_relaxed)) std::this_thread::yield();
        for (int i = 0; i < kEntries; ++i) record.set("word_" + std::to_string(i), -i);
        record.set("word_extra", 1);
        worker.join();
        ASSERT_EQ(wrong, 0) << "round " << round;
        EXPECT_EQ(record.get("word_7").to_int(), -7);
    }
}

}  // namespace
