// What moves the mixer on, chosen when the library starts:
// - a real run: the SDL device's callback mixes, and a stream thread keeps
//   the music decoded about half a second ahead (it wakes every 10 ms);
// - a headless run, or a machine with no sound device: nothing is heard, and
//   voices move on with the clock (the virtual clock's listener, or a timer
//   thread on the real clock), so positions, loops and IsSoundPlaying behave
//   as they would for a player. Streams are not decoded then.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/audio/mixer.h"
#include "platform/gl/sdl_audio_device.h"
#include "platform/internal.h"
#include "platform/system.h"

namespace platform {
namespace {

constexpr auto kWorkerPeriod = std::chrono::milliseconds(10);

struct Output {
    bool active = false;
    bool device = false;
    int clockListener = 0;
    std::thread worker;  // stream decoding (device) or the clock (no device, real clock)
    std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
};

// Never destroyed: a worker still running at exit must not meet a destroyed
// std::thread (EndLibrary stops it; a program may exit without calling it).
Output& g_output = *new Output;

void SetStreamDecoding(bool on) {
    audio::Mixer& m = audio::GetMixer();
    std::lock_guard lock(m.lock);
    m.decodeStreams = on;
}

// Runs step every period until the output stops.
template <typename Step>
void StartWorker(Step step) {
    g_output.stopping = false;
    g_output.worker = std::thread([step] {
        std::unique_lock lock(g_output.lock);
        while (!g_output.stopping) {
            g_output.wake.wait_for(lock, kWorkerPeriod);
            lock.unlock();
            step();
            lock.lock();
        }
    });
}

void StopWorker() {
    if (!g_output.worker.joinable()) return;
    {
        std::lock_guard lock(g_output.lock);
        g_output.stopping = true;
    }
    g_output.wake.notify_all();
    g_output.worker.join();
}

}  // namespace

bool AudioInit(bool realDevice) {
    if (g_output.active) return true;
    g_output.active = true;
    g_output.device = realDevice && OpenSdlAudioDevice();
    if (g_output.device) {
        SetStreamDecoding(true);
        StartWorker(audio::RefillAllStreams);
        return true;
    }
    // The one line a player sees about it; the reasons are debug output.
    if (realDevice) std::fputs("audio: no sound device; the game runs silent\n", stderr);
    g_output.clockListener = AddVirtualClockListener(audio::MixerAdvanceMicroseconds);
    if (!IsVirtualClock()) {
        auto last = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
        StartWorker([last] {
            auto now = std::chrono::steady_clock::now();
            audio::MixerAdvanceMicroseconds(std::chrono::duration_cast<std::chrono::microseconds>(now - *last).count());
            *last = now;
        });
    }
    return true;
}

void AudioShutdown() {
    if (!g_output.active) return;
    if (g_output.device) CloseSdlAudioDevice();
    StopWorker();
    if (g_output.clockListener != 0) RemoveVirtualClockListener(g_output.clockListener);
    g_output.clockListener = 0;
    SetStreamDecoding(false);
    audio::DeleteAllSounds();
    g_output.device = false;
    g_output.active = false;
}

}  // namespace platform
