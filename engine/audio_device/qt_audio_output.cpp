// Audio output over Qt Multimedia's QAudioSink, fed by our own mixer. The sink
// runs on its own thread with a short buffer that a 5 ms timer there keeps
// topped up, so a new sound is heard within about one buffer (40 ms) and a
// slow frame of the game never starves the device.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <vector>

#include "engine/audio_device/audio_device_library_api.h"

namespace eng::audio {

namespace {

constexpr int kBufferMilliseconds = 40;
constexpr int kFeedIntervalMilliseconds = 5;

// Everything that touches the sink happens on thread_. context_ lives there, and calls and signals
// are aimed at it so that Qt runs them on that thread; the constructor and destructor wait for
// theirs to finish.
class QtAudioOutput final : public AudioOutput {
public:
    QtAudioOutput(MixFeed feed, const QAudioDevice& device, QAudioFormat format)
        : feed_(std::move(feed)), format_(format) {
        thread_.setObjectName("audio");
        thread_.start();
        context_ = new QObject;
        context_->moveToThread(&thread_);
        // Blocks until open() has returned, so is_running() gives the real outcome as soon as the
        // object is constructed.
        QMetaObject::invokeMethod(context_, [this, device] { open(device); }, Qt::BlockingQueuedConnection);
    }

    ~QtAudioOutput() override {
        // The sink and timer were created on the audio thread and are deleted there, while its
        // event loop still runs; quitting the thread first would leave this blocking call waiting
        // for ever.
        QMetaObject::invokeMethod(
            context_,
            [this] {
                delete timer_;
                if (sink_) sink_->stop();
                delete sink_;
                delete context_;
            },
            Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    bool is_running() const override { return running_; }

private:
    // On the audio thread.
    void open(const QAudioDevice& device) {
        sink_ = new QAudioSink(device, format_);
        // Has to be set before start(). The duration is in microseconds: 40 ms of stereo float at
        // 48000 Hz is 1920 frames, or 15360 bytes.
        sink_->setBufferSize(format_.bytesForDuration(kBufferMilliseconds * 1000));
        // A device that fails later hands the players back to game time.
        QObject::connect(sink_, &QAudioSink::stateChanged, context_, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) fail();
        });
        target_ = sink_->start();
        // running_ stays false, which open_qt_audio_output() takes as having no output.
        if (!target_ || sink_->error() != QAudio::NoError) return;
        running_ = true;
        timer_ = new QTimer;
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_, &QTimer::timeout, context_, [this] { feed(); });
        timer_->start(kFeedIntervalMilliseconds);
        // Fills the buffer at once instead of waiting for the first timer tick.
        feed();
    }

    void fail() {
        running_ = false;
        feed_.set_device_active(false);
        // The sink's signal is connected before the timer is created, so there may be no timer
        // yet.
        if (timer_) timer_->stop();
    }

    void feed() {
        const int frame_bytes = format_.bytesPerFrame();
        // Rounds down to whole frames: with 8 bytes a frame, 100 free bytes take 12 frames and the
        // last 4 wait for a later call.
        const int frames = int(sink_->bytesFree() / frame_bytes);
        if (frames <= 0) return;
        // Two floats a frame, matching the channel count of 2 that open_qt_audio_output() sets.
        // Both buffers are members, so their memory is reused from one call to the next.
        mix_.resize(std::size_t(frames) * 2);
        feed_.mix(mix_.data(), frames, format_.sampleRate());
        bytes_.resize(std::size_t(frames) * std::size_t(frame_bytes));
        if (format_.sampleFormat() == QAudioFormat::Float) {
            std::copy(mix_.begin(), mix_.end(), reinterpret_cast<float*>(bytes_.data()));
        } else {
            auto* out = reinterpret_cast<qint16*>(bytes_.data());
            for (std::size_t i = 0; i < mix_.size(); ++i) out[i] = qint16(mix_[i] * 32767.0f);
        }
        if (target_->write(bytes_.data(), qint64(bytes_.size())) < 0) fail();
    }

    MixFeed feed_;
    QAudioFormat format_;
    QThread thread_;
    QObject* context_ = nullptr;
    // Touched only on the audio thread.
    QAudioSink* sink_ = nullptr;
    QIODevice* target_ = nullptr;
    QTimer* timer_ = nullptr;
    std::vector<float> mix_;
    std::vector<char> bytes_;
    // Atomic because the audio thread writes it while is_running() may be called from another.
    std::atomic<bool> running_{false};
};

std::unique_ptr<AudioOutput> open_qt_audio_output(MixFeed feed) {
    if (!QCoreApplication::instance()) return nullptr;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return nullptr;
    QAudioFormat format = device.preferredFormat();
    format.setChannelCount(2);
    if (format.sampleRate() <= 0) format.setSampleRate(48000);
    // Float is tried first, as the mixer delivers it, then 16-bit. feed() writes just these two,
    // so a device that takes neither gets no output.
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format)) format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return nullptr;
    auto output = std::make_unique<QtAudioOutput>(std::move(feed), device, format);
    if (!output->is_running()) return nullptr;
    return output;
}

}  // namespace

}  // namespace eng::audio

// C linkage and default visibility keep the symbol findable under the name in kEntry. The table is
// static, so the returned pointer stays valid while the library is loaded.
extern "C" __attribute__((visibility("default"))) const eng::audio::AudioDeviceLibraryApi* eng_audio_device_library_api() {
    static const eng::audio::AudioDeviceLibraryApi api{eng::audio::AudioDeviceLibraryApi::kVersion,
                                                       &eng::audio::open_qt_audio_output};
    return &api;
}
