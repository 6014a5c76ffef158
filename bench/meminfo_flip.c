/* Makes the User figure change on cue. FILE is a copy of /proc/meminfo that a
 * private mount namespace binds over the real one; each time the watched
 * program has read it, MemAvailable moves between 50.25 % and 51.25 % of
 * MemTotal, so every tick sees a one-point change. Each change is a line on
 * standard output. Usage: meminfo_flip FILE */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: meminfo_flip FILE\n");
        return 2;
    }
    char text[16384];
    int fd = open(argv[1], O_RDWR);
    ssize_t size = fd < 0 ? -1 : pread(fd, text, sizeof text - 1, 0);
    if (size <= 0) {
        perror(argv[1]);
        return 1;
    }
    text[size] = '\0';
    char* total = strstr(text, "MemTotal:");
    char* available = strstr(text, "MemAvailable:");
    char* unit = available ? strstr(available, " kB\n") : NULL;
    if (!total || !unit) {
        fprintf(stderr, "meminfo_flip: no MemTotal or MemAvailable in %s\n", argv[1]);
        return 1;
    }
    unsigned long long kb = strtoull(total + strlen("MemTotal:"), NULL, 10);
    char* field = available + strlen("MemAvailable:");
    int width = (int)(unit - field);
    /* Rewritten in place at the same length, so a read never sees a short file. */
    unsigned long long values[2] = {kb * 50 / 100 + kb / 400, kb * 51 / 100 + kb / 400};

    int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, argv[1], IN_ACCESS) < 0) {
        perror("inotify");
        return 1;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);
    char events[4096];
    for (unsigned long long n = 0;; n++) {
        char saved = field[width];
        snprintf(field, (size_t)width + 1, "%*llu", width, values[n % 2]);
        field[width] = saved;
        if (pwrite(fd, text, (size_t)size, 0) != size) return 1;
        if (n > 0) printf("%llu\n", n);
        if (read(watch, events, sizeof events) <= 0) return 1;
    }
}
