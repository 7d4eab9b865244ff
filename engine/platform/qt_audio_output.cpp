// Audio output over Qt Multimedia's QAudioSink, fed by our own mixer. The sink
// runs on its own thread with a short buffer and pulls mixed frames as the
// device needs them, so short sounds start within one buffer (about 40 ms)
// and a slow frame of the game never starves the device.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <atomic>
#include <vector>

#include "engine/audio/audio_output.h"

namespace eng::audio {

namespace {

constexpr int kBufferMilliseconds = 40;

// The sink reads from this device; every read mixes exactly what it asks for.
class MixerDevice final : public QIODevice {
public:
    MixerDevice(AudioMixer& mixer, QAudioFormat format) : mixer_(mixer), format_(format) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 16; }

protected:
    qint64 readData(char* data, qint64 max_size) override {
        const int frame_bytes = format_.bytesPerFrame();
        const int frames = int(max_size / frame_bytes);
        if (frames <= 0) return 0;
        mix_.resize(std::size_t(frames) * 2);
        mixer_.mix(mix_.data(), frames, format_.sampleRate());
        if (format_.sampleFormat() == QAudioFormat::Float) {
            std::copy(mix_.begin(), mix_.end(), reinterpret_cast<float*>(data));
        } else {
            auto* out = reinterpret_cast<qint16*>(data);
            for (std::size_t i = 0; i < mix_.size(); ++i) out[i] = qint16(mix_[i] * 32767.0f);
        }
        return qint64(frames) * frame_bytes;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    AudioMixer& mixer_;
    QAudioFormat format_;
    std::vector<float> mix_;
};

class QtAudioOutput final : public AudioOutput {
public:
    QtAudioOutput(AudioMixer& mixer, const QAudioDevice& device, QAudioFormat format) {
        thread_.setObjectName("audio");
        thread_.start();
        context_ = new QObject;
        context_->moveToThread(&thread_);
        QMetaObject::invokeMethod(
            context_,
            [this, &mixer, device, format] {
                source_ = new MixerDevice(mixer, format);
                sink_ = new QAudioSink(device, format);
                sink_->setBufferSize(format.bytesForDuration(kBufferMilliseconds * 1000));
                // A device that fails later hands the players back to game time.
                QObject::connect(sink_, &QAudioSink::stateChanged, context_, [this, &mixer](QAudio::State state) {
                    if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
                        running_ = false;
                        mixer.set_device_active(false);
                    }
                });
                sink_->start(source_);
                running_ = sink_->error() == QAudio::NoError && sink_->state() != QAudio::StoppedState;
            },
            Qt::BlockingQueuedConnection);
    }

    ~QtAudioOutput() override {
        QMetaObject::invokeMethod(
            context_,
            [this] {
                if (sink_) sink_->stop();
                delete sink_;
                delete source_;
                delete context_;
            },
            Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    bool is_running() const override { return running_; }

private:
    QThread thread_;
    QObject* context_ = nullptr;
    QAudioSink* sink_ = nullptr;
    MixerDevice* source_ = nullptr;
    std::atomic<bool> running_{false};
};

}  // namespace

std::unique_ptr<AudioOutput> open_audio_output(AudioMixer& mixer) {
    if (!QCoreApplication::instance()) return nullptr;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return nullptr;
    QAudioFormat format = device.preferredFormat();
    format.setChannelCount(2);
    if (format.sampleRate() <= 0) format.setSampleRate(48000);
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format)) format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) return nullptr;
    auto output = std::make_unique<QtAudioOutput>(mixer, device, format);
    if (!output->is_running()) return nullptr;
    return output;
}

}  // namespace eng::audio
