// The loader: what Windows did before calling WinMain. Like a program of the
// X toolkits, it first takes the standard options (-display, -geometry) and
// the GNU ones (--help, --version) out of the arguments; the rest is the
// program's command line.
#include "win16.h"
#include "x11/backend.h"
#include "kernel/module.h"
#include "kernel/resources.h"
#include "user/session.h"
#include "user/startup.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char kUsage[] =
    "Usage: heapdial [OPTION]... [gdi | user]\n"
    "A gauge of what is free: the System figure, or with gdi the GDI figure (free\n"
    "swap), with user the User figure (available memory); the word in any case.\n"
    "\n"
    "  -display NAME       the X display to use, over DISPLAY\n"
    "  -geometry GEOMETRY  the window's size and place, [WxH][{+-}X{+-}Y];\n"
    "                      a minus puts the right or bottom edge that far in\n"
    "      --help          show this help and exit\n"
    "      --version       show the version and exit\n"
    "\n"
    "HEAPDIAL_SCALE=N (1 to 8) draws every pixel as N x N screen pixels; unset,\n"
    "the factor follows Xft.dpi (192 dpi doubles).\n"
    "The settings are kept in $XDG_CONFIG_HOME/heapdial.ini (~/.config/heapdial.ini).\n";

// A descriptor 0, 1 or 2 that came closed would be taken by the next file
// opened, the X connection among them, and what was meant for standard error
// would be written there.
void OpenStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1) open("/dev/null", O_RDWR);
}

// Over the file size limit a write fails as any write can, instead of the
// signal ending the program in the middle of saving.
void IgnoreFileSizeLimit() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

// The version block's product version, the one the About box shows.
std::string ProductVersion() {
    win16::VersionInfo info;
    if (win16::LoadVersionInfo(&info))
        for (const auto& entry : info.strings)
            if (entry.first == "ProductVersion") return entry.second;
    return "";
}

int Refuse(const std::string& why) {
    std::fprintf(stderr, "heapdial: %s. Try 'heapdial --help'.\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    OpenStandardDescriptors();
    IgnoreFileSizeLimit();

    const char* displayName = nullptr;
    backend::Geometry geometry;  // none of its parts unless -geometry gives them
    std::vector<const char*> words;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::printf("heapdial %s\n", ProductVersion().c_str());
            return 0;
        }
        bool isDisplay = std::strcmp(arg, "-display") == 0;
        if (!isDisplay && std::strcmp(arg, "-geometry") != 0) {
            words.push_back(arg);
            continue;
        }
        if (i + 1 == argc) return Refuse(std::string("option '") + arg + "' needs a value");
        const char* value = argv[++i];
        if (isDisplay) {
            displayName = value;
        } else if (!backend::ParseGeometry(value, &geometry)) {
            return Refuse(std::string("-geometry '") + value + "' is not [WxH][{+-}X{+-}Y]");
        }
    }

    std::string error;
    if (!backend::Open(&error, displayName)) {
        std::fprintf(stderr, "heapdial: %s\n", error.c_str());
        return 1;
    }
    win16::SetStartupGeometry(backend::ProgramGeometry(geometry));
    win16::CatchSessionEnd();
    // The command line is the words left, as one string, however long, their
    // bytes as they came. WinMain may write into it, as Win16 programs could.
    std::string commandLine;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) commandLine += ' ';
        commandLine += words[i];
    }
    return WinMain(win16::ModuleInstance(), NULL, &commandLine[0], SW_SHOWNORMAL);
}
