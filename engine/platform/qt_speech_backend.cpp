// The system speech backend over Qt TextToSpeech (speech-dispatcher and
// espeak-ng on Linux). The engine takes seconds to start and list its voices,
// so it lives on a thread of its own; calls from the game are queued there and
// return at once.
#include <QCoreApplication>
#include <QLocale>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>

#include "engine/speech/speech_backend.h"

namespace eng::speech {

namespace {

// Our pitch (1 normal, 0..2) and rate (1 normal, halves and doubles) on Qt's
// -1..1 scales, where 0 is the voice's own.
double qt_pitch(double pitch) { return std::clamp(pitch - 1.0, -1.0, 1.0); }
// The logarithm turns doubling into equal steps: 2 gives 1, 1 gives 0, 0.5 gives -1, and 4 gives
// 2, which is clamped to 1. The floor of 0.01 keeps zero and negative rates out of log2.
double qt_rate(double rate) { return std::clamp(std::log2(std::max(rate, 0.01)), -1.0, 1.0); }

// Kept as a pair because say() sets the locale first and then the voice within it.
struct VoiceEntry {
    QLocale locale;
    QVoice voice;
};

// Public calls either read atomics, copy the voice list under the mutex, or post a lambda to the
// speech thread. The engine and its queue are used from those lambdas alone, so they need no lock.
class QtSpeechBackend final : public SpeechBackend {
public:
    // Returns before the engine exists. Until start_engine has run, is_available() is true and
    // is_ready() is false.
    QtSpeechBackend() {
        thread_.setObjectName("speech");
        thread_.start();
        context_ = new QObject;
        context_->moveToThread(&thread_);
        run([this] { start_engine(); });
    }

    ~QtSpeechBackend() override {
        run([this] {
            delete engine_;
            engine_ = nullptr;
            delete context_;
        });
        thread_.quit();
        // Posted lambdas use this object's members, so the destructor must not return before the
        // thread has ended.
        thread_.wait();
    }

    // Optimistic until the engine has failed to start, so the answer may change from true to false
    // shortly after construction.
    bool is_available() const override { return !failed_; }
    bool is_ready() const override { return ready_; }

    // Returns a copy, which is empty until list_voices has finished.
    std::vector<Voice> voices() const override {
        std::lock_guard lock(mutex_);
        return voices_;
    }

    // True means the utterance was accepted, not that it has been spoken. The lambda holds its own
    // copy, since the caller's may be gone when it runs.
    bool speak(const Utterance& utterance) override {
        if (failed_) return false;
        // Counted on the caller's side, so is_speaking() is true as soon as speak() returns,
        // before the speech thread has seen the call.
        ++pending_;
        run([this, utterance] {
            --pending_;
            if (!engine_) return;
            if (utterance.interrupt) {
                // The queue is emptied before the engine stops: stopping can lead to the Ready
                // state, whose handler would otherwise start the next queued utterance.
                queue_.clear();
                engine_->stop();
            }
            if (engine_->state() == QTextToSpeech::Speaking) queue_.push_back(utterance);
            else say(utterance);
        });
        return true;
    }

    void stop() override {
        ++pending_;
        run([this] {
            --pending_;
            queue_.clear();
            if (engine_) engine_->stop();
            current_id_ = -1;
        });
    }

    bool is_speaking() const override { return pending_ > 0 || speaking_; }
    int current_utterance_id() const override { return current_id_; }

private:
    // Runs fn on the thread context_ lives on. Calls posted from one thread run there in the order
    // they were posted.
    template <class F>
    void run(F fn) {
        QMetaObject::invokeMethod(context_, std::move(fn), Qt::QueuedConnection);
    }

    void start_engine() {
        const QStringList engines = QTextToSpeech::availableEngines();
        if (engines.isEmpty()) {
            failed_ = true;
            return;
        }
        // Created here and not in the constructor, so that the engine belongs to the speech
        // thread.
        engine_ = new QTextToSpeech(engines.first());
        if (engine_->state() == QTextToSpeech::Error) {
            delete engine_;
            engine_ = nullptr;
            failed_ = true;
            return;
        }
        QObject::connect(engine_, &QTextToSpeech::stateChanged, context_, [this](QTextToSpeech::State state) {
            speaking_ = state == QTextToSpeech::Speaking;
            // Ends one utterance and starts the next. Error counts as an end too, so one failed
            // utterance doesn't hold up those waiting behind it.
            if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error) {
                current_id_ = -1;
                if (!queue_.empty()) {
                    Utterance next = queue_.front();
                    queue_.pop_front();
                    say(next);
                }
            }
        });
        list_voices();
    }

    // The engine lists voices for its current locale only, so each locale is set in turn and the
    // first one put back at the end. Ids have the form locale/name, and a repeated id keeps its
    // first voice.
    void list_voices() {
        const QLocale original = engine_->locale();
        std::vector<Voice> found;
        std::map<std::string, VoiceEntry> entries;
        for (const QLocale& locale : engine_->availableLocales()) {
            engine_->setLocale(locale);
            for (const QVoice& voice : engine_->availableVoices()) {
                std::string language = locale.name().toStdString();
                std::string id = language + "/" + voice.name().toStdString();
                if (entries.count(id)) continue;
                entries[id] = VoiceEntry{locale, voice};
                found.push_back(Voice{id, voice.name().toStdString(), language});
            }
        }
        engine_->setLocale(original);
        entries_ = std::move(entries);
        {
            std::lock_guard lock(mutex_);
            voices_ = std::move(found);
        }
        // Set last, so whoever sees is_ready() true finds the list filled.
        ready_ = true;
    }

    // An unknown voice id is no error: the engine keeps the locale and voice it had, which may be
    // those of the previous utterance.
    void say(const Utterance& utterance) {
        auto entry = entries_.find(utterance.voice_id);
        if (entry != entries_.end()) {
            engine_->setLocale(entry->second.locale);
            engine_->setVoice(entry->second.voice);
        }
        // From 0..100 to the engine's 0..1: 50 becomes 0.5, and 130 becomes 1.
        engine_->setVolume(std::clamp(utterance.volume, 0, 100) / 100.0);
        engine_->setPitch(qt_pitch(utterance.pitch));
        engine_->setRate(qt_rate(utterance.rate));
        current_id_ = utterance.utterance_id;
        speaking_ = true;
        engine_->say(QString::fromStdString(utterance.text));
    }

    QThread thread_;
    QObject* context_ = nullptr;
    // Touched only on the speech thread.
    QTextToSpeech* engine_ = nullptr;
    std::map<std::string, VoiceEntry> entries_;
    std::deque<Utterance> queue_;
    // Read from the game's thread.
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> failed_{false};
    std::atomic<bool> speaking_{false};
    // Calls posted by speak() and stop() that the speech thread has not begun yet.
    std::atomic<int> pending_{0};
    std::atomic<int> current_id_{-1};
};

}  // namespace

std::unique_ptr<SpeechBackend> make_system_speech_backend() {
    if (!QCoreApplication::instance()) return nullptr;
    return std::make_unique<QtSpeechBackend>();
}

}  // namespace eng::speech
