/* The least a gauge that samples twice a second can cost: wait 500 ms, read
 * /proc/meminfo, and again. bench/footprint runs it beside the program as the
 * floor of CPU time. */
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

int main(void)
{
    char text[4096];
    int fd = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 1;
    for (;;) {
        poll(NULL, 0, 500);
        if (pread(fd, text, sizeof text, 0) < 0) return 1;
    }
}
