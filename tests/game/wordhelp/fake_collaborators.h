// Stand-ins the drawer reaches by name: a dictionary engine answering from a
// small table of records, a pronunciation manager that records what it was
// asked to say, and a board that carries a live puzzle sentence.
#pragma once

#include <string>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/scene/node.h"
#include "engine/ui/control.h"
#include "game/dictionary/dictionary_contract.h"
#include "game/wordhelp/wordhelp_contract.h"

namespace wordhelp_test {

namespace dict = game::dictionary::contract;
namespace help = game::wordhelp::contract;

// The look-ups share one log: each adds its line to calls before it reads a table, so hits and
// misses are both counted. Callers reach the methods by the contract names registered in
// bind_members.
class FakeEngine : public eng::Node {
    ENG_CLASS(FakeEngine, eng::Node)

public:
    // The word part of a key must be stored in lower case, because look-ups fold the word but use
    // the locale exactly as given: "apple|fa" can be found, "Apple|fa" cannot.
    eng::Dictionary records;    // "word|locale" -> record; missing: a record of the word
    eng::Dictionary sentences;  // "sentence|locale" -> record
    // Matched on the exact text, without folding case; text not listed here is lower-cased and
    // taken as English.
    eng::Dictionary typed;      // typed text -> English word
    bool loaded = true;
    std::vector<std::string> calls;

    // With no record, ("Apple", "fa", "") logs "word Apple|fa" and answers word "apple" with
    // localized meaning "fa apple". A context is logged after " @".
    eng::Dictionary lookup_visual_word(const std::string& word, const std::string& locale, const std::string& context) {
        calls.push_back("word " + word + "|" + locale + (context.empty() ? "" : " @" + context));
        const std::string key = eng::to_lower(word) + "|" + locale;
        // A stored record is returned as it stands; the default fields below are not added to it.
        if (records.has(key)) return records.get(key).as_dictionary();
        return eng::Dictionary{{"word", eng::to_lower(word)}, {"english_meaning", "meaning of " + eng::to_lower(word)},
                               {"localized_meaning", locale == "en" ? "meaning of " + eng::to_lower(word)
                                                                    : locale + " " + eng::to_lower(word)}};
    }
    eng::Dictionary lookup_any_text_global_aaa(const std::string& text, const std::string& locale) {
        calls.push_back("text " + text + "|" + locale);
        const std::string key = eng::to_lower(text) + "|" + locale;
        if (sentences.has(key)) return sentences.get(key).as_dictionary();
        // Outside "en" an unknown sentence has an empty localized meaning, which lets a test see
        // the case of no translation.
        return eng::Dictionary{{"mode", "sentence"}, {"sentence", text}, {"localized_meaning", locale == "en" ? text : ""}};
    }
    eng::Dictionary lookup_user_entered_word_13lang_aaa(const std::string& text, const std::string& locale) {
        calls.push_back("typed " + text + "|" + locale);
        const std::string english = typed.has(text) ? typed.get(text).as_string() : eng::to_lower(text);
        // This passes through the word look-up, so one typed request leaves two log lines, "typed
        // ..." and then "word ...". The three fields set afterwards replace any of the same name
        // in the record.
        eng::Dictionary record = lookup_visual_word(english, locale, "");
        record.set("typed_input", text);
        record.set("resolved_english_word", english);
        record.set("search_mode", "user_typed_13lang");
        return record;
    }
    bool is_dictionary_treasure_loaded_aaa() const { return loaded; }
    int count(const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start, so "word " counts word
        // look-ups and an empty prefix counts every call.
        for (const std::string& call : calls) n += call.rfind(prefix, 0) == 0;
        return n;
    }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(dict::lookup_visual_word, &FakeEngine::lookup_visual_word, {"word", "locale", "context"},
                 {std::string("en"), std::string()});
        c.method(dict::lookup_any_text_global_aaa, &FakeEngine::lookup_any_text_global_aaa, {"text", "locale"},
                 {std::string("en")});
        c.method(dict::lookup_user_entered_word_13lang_aaa, &FakeEngine::lookup_user_entered_word_13lang_aaa,
                 {"text", "locale"}, {std::string("en")});
        c.method(dict::is_dictionary_treasure_loaded_aaa, &FakeEngine::is_dictionary_treasure_loaded_aaa);
        // Only declared here; nothing in this class emits it, so a test that needs the signal has
        // to raise it.
        c.signal(dict::dictionary_master_ready_aaa, {"report"});
    }
};

// Answers words only: no sentence or typed look-up.
class WordOnlyEngine : public eng::Node {
    ENG_CLASS(WordOnlyEngine, eng::Node)

public:
    eng::Dictionary lookup_visual_word(const std::string& word, const std::string&, const std::string&) {
        // The word comes back with its case unchanged and without a localized meaning, whatever
        // the locale.
        return eng::Dictionary{{"word", word}, {"english_meaning", "plain"}};
    }

private:
    // One name is registered, so code that asks for the sentence or typed look-up by name finds
    // none on this node.
    static void bind_members(eng::ClassInfo& c) {
        c.method(dict::lookup_visual_word, &WordOnlyEngine::lookup_visual_word, {"word", "locale", "context"},
                 {std::string("en"), std::string()});
    }
};

class FakeSpeaker : public eng::Node {
    ENG_CLASS(FakeSpeaker, eng::Node)

public:
    std::vector<eng::Dictionary> payloads;
    bool speak_payload(const eng::Dictionary& payload) {
        payloads.push_back(payload);
        // Success is reported for any payload, even an empty one, so a caller sees no failure from
        // this speaker.
        return true;
    }

private:
    static void bind_members(eng::ClassInfo& c) {
        c.method(help::speak_payload, &FakeSpeaker::speak_payload, {"payload"});
    }
};

class FakeBoard : public eng::Node {
    ENG_CLASS(FakeBoard, eng::Node)

public:
    std::string generated_sentence_text;

private:
    static void bind_members(eng::ClassInfo& c) {
        // Bound by name to the member itself, so a test can change the sentence between two reads.
        c.property("generated_sentence_text", &FakeBoard::generated_sentence_text);
    }
};

}  // namespace wordhelp_test
