// The system speech backend over Qt TextToSpeech (speech-dispatcher and
// espeak-ng on Linux). The engine takes seconds to start and list its voices,
// so it lives on a thread of its own; calls from the game are queued there and
// return at once.
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "engine/speech_device/speech_device_library_api.h"

namespace eng::speech {

namespace {

// Our pitch (1 normal, 0..2) and rate (1 normal, halves and doubles) on Qt's
// -1..1 scales, where 0 is the voice's own.
double qt_pitch(double pitch) { return std::clamp(pitch - 1.0, -1.0, 1.0); }
double qt_rate(double rate) { return std::clamp(std::log2(std::max(rate, 0.01)), -1.0, 1.0); }

constexpr int kDaemonAttempts = 4;
constexpr unsigned long kDaemonRetryMs = 500;

// The speech daemon's engine first: it reaches espeak-ng's voices for every
// dictionary language. flite (English only) stands in when the daemon cannot
// start; any other engine comes after. Qt lists its engines in no set order.
QStringList preferred_engines() {
    const QStringList available = QTextToSpeech::availableEngines();
    QStringList order;
    for (const char* name : {"speechd", "flite"}) {
        if (available.contains(name)) order << name;
    }
    for (const QString& name : available) {
        if (!order.contains(name)) order << name;
    }
    return order;
}

// The voice's language as "ll_RR". espeak-ng tags Mandarin "cmn", which
// QLocale cannot place, so those voices come under the "C" locale; their
// names still say what they speak.
std::string voice_language(const QLocale& locale, const QVoice& voice) {
    if (locale.language() == QLocale::C && voice.name().startsWith("Chinese (Mandarin")) return "zh_CN";
    return locale.name().toStdString();
}

struct VoiceEntry {
    QLocale locale;
    QVoice voice;
};

// Everything the speech thread touches. Its inbox holds it by a shared
// pointer, so a backend that is dropped while the engine hangs (a wedged
// speech daemon) leaves nothing dangling behind.
struct SpeechState {
    QObject* context = nullptr;
    // Touched only on the speech thread.
    QTextToSpeech* engine = nullptr;
    std::map<std::string, VoiceEntry> entries;
    std::deque<Utterance> queue;
    // Read from the game's thread.
    mutable std::mutex mutex;
    std::vector<Voice> voices;
    std::atomic<bool> ready{false};
    std::atomic<bool> failed{false};
    std::atomic<bool> stopping{false};  // set when the backend goes; ends the daemon's retries
    std::atomic<bool> speaking{false};
    std::atomic<int> pending{0};
    std::atomic<int> current_id{-1};

    void start_engine() {
        for (const QString& name : preferred_engines()) {
            // The speech daemon is started on first use and may not answer
            // the first connection on a busy machine: it gets a few tries
            // before the English-only fallback takes over.
            const int attempts = name == "speechd" ? kDaemonAttempts : 1;
            for (int attempt = 0; attempt < attempts && !engine && !stopping; ++attempt) {
                if (attempt > 0) QThread::msleep(kDaemonRetryMs);
                auto* candidate = new QTextToSpeech(name);
                if (candidate->state() != QTextToSpeech::Error) {
                    engine = candidate;
                } else {
                    delete candidate;
                }
            }
            if (engine) break;
        }
        if (!engine) {
            failed = true;
            return;
        }
        QObject::connect(engine, &QTextToSpeech::stateChanged, context, [this](QTextToSpeech::State state) {
            speaking = state == QTextToSpeech::Speaking;
            if (state == QTextToSpeech::Ready || state == QTextToSpeech::Error) {
                current_id = -1;
                if (!queue.empty()) {
                    Utterance next = queue.front();
                    queue.pop_front();
                    say(next);
                }
            }
        });
        list_voices();
    }

    void list_voices() {
        const QLocale original = engine->locale();
        std::vector<Voice> found;
        std::map<std::string, VoiceEntry> listed;
        for (const QLocale& locale : engine->availableLocales()) {
            engine->setLocale(locale);
            for (const QVoice& voice : engine->availableVoices()) {
                std::string language = voice_language(locale, voice);
                std::string id = language + "/" + voice.name().toStdString();
                if (listed.count(id)) continue;
                listed[id] = VoiceEntry{locale, voice};
                found.push_back(Voice{id, voice.name().toStdString(), language});
            }
        }
        engine->setLocale(original);
        entries = std::move(listed);
        {
            std::lock_guard lock(mutex);
            voices = std::move(found);
        }
        ready = true;
    }

    void speak(const Utterance& utterance) {
        if (!engine) return;
        if (utterance.interrupt) {
            queue.clear();
            engine->stop();
        }
        if (engine->state() == QTextToSpeech::Speaking) queue.push_back(utterance);
        else say(utterance);
    }

    void say(const Utterance& utterance) {
        auto entry = entries.find(utterance.voice_id);
        if (entry != entries.end()) {
            engine->setLocale(entry->second.locale);
            engine->setVoice(entry->second.voice);
        }
        engine->setVolume(std::clamp(utterance.volume, 0, 100) / 100.0);
        engine->setPitch(qt_pitch(utterance.pitch));
        engine->setRate(qt_rate(utterance.rate));
        current_id = utterance.utterance_id;
        speaking = true;
        engine->say(QString::fromStdString(utterance.text));
    }

    void stop() {
        queue.clear();
        if (engine) engine->stop();
        current_id = -1;
    }

    void shut_down() {
        delete engine;
        engine = nullptr;
        context->deleteLater();  // goes when the thread ends
    }
};

// Takes the work queued for the speech thread. The work waits under a
// standard lock and Qt's event only wakes the thread, so a race detector sees
// each hand-over (it cannot see into Qt's own queue, Qt being built without it).
class SpeechInbox final : public QObject {
public:
    explicit SpeechInbox(std::shared_ptr<SpeechState> state) : state_(std::move(state)) {}

    void post(std::function<void(SpeechState&)> work) {
        QEvent* wake = nullptr;
        {
            std::lock_guard lock(mutex_);
            work_.push_back(std::move(work));
            wake = new QEvent(kWork);
        }
        QCoreApplication::postEvent(this, wake);
    }

protected:
    bool event(QEvent* event) override {
        std::unique_lock lock(mutex_);
        if (event->type() != kWork) {
            lock.unlock();
            return QObject::event(event);
        }
        std::deque<std::function<void(SpeechState&)>> work;
        work.swap(work_);
        lock.unlock();
        for (auto& fn : work) fn(*state_);
        return true;
    }

private:
    static constexpr QEvent::Type kWork = QEvent::User;
    const std::shared_ptr<SpeechState> state_;
    std::mutex mutex_;
    std::deque<std::function<void(SpeechState&)>> work_;
};

class QtSpeechBackend final : public SpeechBackend {
public:
    QtSpeechBackend() : state_(std::make_shared<SpeechState>()), thread_(new QThread) {
        thread_->setObjectName("speech");
        // Made before the thread starts, so the thread sees it whole.
        inbox_ = new SpeechInbox(state_);
        state_->context = inbox_;
        inbox_->moveToThread(thread_);
        thread_->start();
        run([](SpeechState& s) { s.start_engine(); });
    }

    ~QtSpeechBackend() override {
        state_->stopping = true;
        run([](SpeechState& s) { s.shut_down(); });
        thread_->quit();
        // A speech engine that never answers keeps its thread; the process
        // must still be able to end, so that thread is left behind.
        if (thread_->wait(kShutdownWaitMs)) delete thread_;
    }

    bool is_available() const override { return !state_->failed; }
    bool is_ready() const override { return state_->ready; }

    std::vector<Voice> voices() const override {
        std::lock_guard lock(state_->mutex);
        return state_->voices;
    }

    bool speak(const Utterance& utterance) override {
        if (state_->failed) return false;
        ++state_->pending;
        run([utterance](SpeechState& s) {
            --s.pending;
            s.speak(utterance);
        });
        return true;
    }

    void stop() override {
        ++state_->pending;
        run([](SpeechState& s) {
            --s.pending;
            s.stop();
        });
    }

    bool is_speaking() const override { return state_->pending > 0 || state_->speaking; }
    int current_utterance_id() const override { return state_->current_id; }

private:
    static constexpr unsigned long kShutdownWaitMs = 2000;

    void run(std::function<void(SpeechState&)> fn) { inbox_->post(std::move(fn)); }

    std::shared_ptr<SpeechState> state_;
    QThread* thread_;
    SpeechInbox* inbox_ = nullptr;  // the speech thread's, let go when it ends
};

std::unique_ptr<SpeechBackend> make_qt_speech_backend() {
    if (!QCoreApplication::instance()) return nullptr;
    return std::make_unique<QtSpeechBackend>();
}

}  // namespace

}  // namespace eng::speech

extern "C" __attribute__((visibility("default"))) const eng::speech::SpeechDeviceLibraryApi* eng_speech_device_library_api() {
    static const eng::speech::SpeechDeviceLibraryApi api{eng::speech::SpeechDeviceLibraryApi::kVersion,
                                                         &eng::speech::make_qt_speech_backend};
    return &api;
}
