// Sound: "granted.wav" through libcanberra, the desktop's own event-sound
// library. It hands the file to the sound server (PulseAudio or PipeWire) or,
// failing that, to ALSA. A missing or unreadable file plays the desktop's
// default event sound instead; no sound server or no device plays nothing.
// Nothing is printed, so the terminal the prank was started from stays clean:
// neither ALSA nor libpulse says a word there.
//
// Everything that can take time happens on a thread of the sound's own, never
// on the thread of the windows: loading the library, connecting to the sound
// server (which it tries more than once), looking the file up, opening and
// reading it. A file that never answers (a named pipe with no writer, a hung
// network folder) holds up that thread and costs its sound, nothing more.
// Plays queue there one at a time; a request that comes while one waits
// replaces it.
#include "ui/sound.h"

#include <canberra.h>
#include <dlfcn.h>
#include <limits.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace ui {

namespace {
SoundPlayer testPlayer = nullptr;

// ALSA reports a missing card on stderr from inside its library. Its error
// handler is process-wide, so a silent one set here also covers the ALSA
// driver that libcanberra loads later. Without ALSA there is nothing to do.
void QuietAlsaError(const char*, int, const char*, int, const char*, ...)
{}

void SilenceAlsa()
{
    if (void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using Setter = int (*)(Handler);
        if (auto set = reinterpret_cast<Setter>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(QuietAlsaError);
    }
}

// libpulse (which libcanberra's sound-server driver uses) reports a runtime
// folder it cannot use ("Failed to create secure directory", "is not owned by
// us") and other troubles of its own on stderr. Its log is process-wide too:
// sent nowhere from here on. Without libpulse there is nothing to do.
void SilencePulse()
{
    if (void* pulse = dlopen("libpulse.so.0", RTLD_NOW | RTLD_GLOBAL)) {
        using Parse = void* (*)(const char*);
        using Set = int (*)(void*);
        using Free = void (*)(void*);
        auto parse = reinterpret_cast<Parse>(dlsym(pulse, "pa_log_parse_target"));
        auto set = reinterpret_cast<Set>(dlsym(pulse, "pa_log_set_target"));
        auto release = reinterpret_cast<Free>(dlsym(pulse, "pa_log_target_free"));
        // The log keeps a copy of the target it is given: the parsed one goes.
        if (parse && set && release)
            if (void* nowhere = parse("null")) {
                set(nowhere);
                release(nowhere);
            }
    }
}

// libcanberra is loaded at the first key or button press (or by the first
// sound, if that comes sooner), not at start-up: the login window appears
// sooner and holds only what it shows until the prankster touches it (the
// library and its codecs are 0.4 MB of the process's own memory), and a
// desktop without it just stays silent. Loading it, even on its own thread,
// holds up the windows' thread for a few milliseconds, which at the first
// "granted" would delay the paint of the login check and the start of its
// sequence; a login check comes only after a key or a click, most often
// after a whole ID and password typed.
struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    ca_context* context = nullptr;
};

const Canberra& Library()
{
    static const Canberra library = [] {
        Canberra c;
        SilenceAlsa();
        SilencePulse();
        void* so = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!so)
            return c;
        c.create = reinterpret_cast<decltype(c.create)>(dlsym(so, "ca_context_create"));
        c.changeProps = reinterpret_cast<decltype(c.changeProps)>(dlsym(so, "ca_context_change_props"));
        c.open = reinterpret_cast<decltype(c.open)>(dlsym(so, "ca_context_open"));
        c.play = reinterpret_cast<decltype(c.play)>(dlsym(so, "ca_context_play"));
        if (!c.create || !c.changeProps || !c.open || !c.play || c.create(&c.context) != CA_SUCCESS) {
            c.context = nullptr;
            return c;
        }
        c.changeProps(c.context, CA_PROP_APPLICATION_NAME, "MORVANE", nullptr);
        // The connection to the sound server (tried more than once when
        // there is none); a play would open it too, so a failure here costs
        // nothing.
        c.open(c.context);
        return c;
    }();
    return library;
}

bool Readable(const std::string& path)
{
    return access(path.c_str(), R_OK) == 0;
}

// The program's data folder, from the folder the program is in: an
// installation keeps the program in PREFIX/lib/morvane and its sound in
// PREFIX/share/morvane (cmake/Install.cmake says which).
#ifndef MORVANE_DATA_FROM_PROGRAM
#define MORVANE_DATA_FROM_PROGRAM "."
#endif

// The data folder by its own name: each leading ".." of the way there takes
// the last folder off the program's folder (a real path, the kernel's, so no
// link stands in between). Ends with '/'.
std::string DataFolder(std::string folder)
{
    std::string way = MORVANE_DATA_FROM_PROGRAM;
    while (way == ".." || way.rfind("../", 0) == 0) {
        if (folder.size() > 1)
            folder.erase(folder.rfind('/', folder.size() - 2) + 1);
        way.erase(0, way.size() > 2 ? 3 : 2);
    }
    if (way.empty() || way == ".")
        return folder;
    return folder + way + "/";
}

// The file by its relative name: in the current directory first, then in the
// program's data folder, then beside the program (a build tree keeps its copy
// there). Empty when none has it.
std::string Locate(const std::string& fileName)
{
    if (fileName.empty())
        return {};
    if (fileName.front() == '/')
        return Readable(fileName) ? fileName : std::string();
    char cwd[PATH_MAX];
    if (Readable(fileName) && getcwd(cwd, sizeof cwd))
        return std::string(cwd) + "/" + fileName;
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        std::string folder(exe, static_cast<std::size_t>(n));
        folder.erase(folder.rfind('/') + 1);
        for (const std::string& path : {DataFolder(folder) + fileName, folder + fileName})
            if (Readable(path))
                return path;
    }
    return {};
}

bool Play(const Canberra& c, const char* property, const std::string& value)
{
    return c.play(c.context, 0, property, value.c_str(), CA_PROP_MEDIA_ROLE, "event", nullptr) == CA_SUCCESS;
}

void PlayForReal(const std::string& fileName)
{
    const Canberra& c = Library();
    if (!c.context)
        return;
    const std::string path = Locate(fileName);
    if (!path.empty() && Play(c, CA_PROP_MEDIA_FILENAME, path))
        return;
    // The file is missing or unplayable: the desktop's default event sound.
    if (!Play(c, CA_PROP_EVENT_ID, "bell"))
        Play(c, CA_PROP_EVENT_ID, "dialog-warning");
}

// The sound's thread and its one waiting request. It lives as long as the
// process: it may be stuck in a file that never answers when the program ends.
// Started, it gets the library ready before it looks at any request.
struct SoundThread {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<std::string> waiting;

    void Run()
    {
        // A batch thread: woken by a play, it waits for a free core rather
        // than take the windows' one from under the handler that asked.
        sched_param batch{};
        pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
        Library();
        for (;;) {
            std::string fileName;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return waiting.has_value(); });
                fileName = std::move(*waiting);  // NOLINT(bugprone-unchecked-optional-access): the wait's condition
                waiting.reset();
            }
            PlayForReal(fileName);
        }
    }
};

SoundThread& TheSoundThread()
{
    static SoundThread* sound = [] {
        auto* t = new SoundThread;
        std::thread([t] { t->Run(); }).detach();
        return t;
    }();
    return *sound;
}

void PlayOnSoundThread(const std::string& fileName)
{
    SoundThread& sound = TheSoundThread();
    {
        std::lock_guard lock(sound.mutex);
        sound.waiting = fileName;
    }
    sound.wake.notify_one();
}
}  // namespace

void SetSoundPlayer(SoundPlayer player)
{
    testPlayer = player;
}

void PrepareSound()
{
    if (!testPlayer)
        TheSoundThread();
}

void PlaySoundAsync(const std::string& fileName)
{
    if (testPlayer)
        testPlayer(fileName);
    else
        PlayOnSoundThread(fileName);
}

}  // namespace ui
