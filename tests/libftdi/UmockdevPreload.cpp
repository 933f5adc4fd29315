// Restarts the test binary under umockdev's preload library before anything else runs, so the
// tests in this folder can put software USB devices into a testbed whether they are started
// by ctest or by hand. Without the library installed the binary runs as it is and the tests
// that need it skip.
#ifdef TARVO_HAVE_UMOCKDEV

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <libgen.h>
#include <string>
#include <umockdev.h>
#include <unistd.h>

namespace {

constexpr const char* Marker = "TARVO_UMOCKDEV_RESTARTED";

std::string preloadLibrary()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&umockdev_testbed_new), &info) == 0 || !info.dli_fname)
        return std::string();
    std::string path(info.dli_fname);
    const std::string directory = dirname(path.data());
    return directory + "/libumockdev-preload.so.0";
}

__attribute__((constructor)) void restartUnderPreload(int, char** argv, char**)
{
    const char* preload = std::getenv("LD_PRELOAD");
    if ((preload && std::strstr(preload, "libumockdev-preload")) || std::getenv(Marker))
        return;
    const std::string library = preloadLibrary();
    if (library.empty() || ::access(library.c_str(), R_OK) != 0)
        return;
    setenv(Marker, "1", 1);
    setenv("LD_PRELOAD", preload && *preload ? (library + ":" + preload).c_str() : library.c_str(), 1);
    // The sanitizer runtime insists on coming first; the preload library only wraps calls.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
    execv("/proc/self/exe", argv);
    // Could not restart: run without, the tests skip.
}

} // namespace

#endif
