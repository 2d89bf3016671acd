// How long a click takes to show on an X screen: starts the command, which prints a line
//   ready CX CY X Y W H
// (root coordinates) each time it waits for a click at (CX, CY) that is to change the
// rectangle (X, Y, W, H). The click is made as the X server's own input (XTEST), and rows
// of the rectangle are read back until they change. Prints the time from the button's
// press to the change, in ms, one line a click; the command's other lines go to the error
// output.
//
//   click_frame CLICKS -- COMMAND [ARGS...]
//
// Qt takes a press for a click only when its button was up before, as the server last
// told it: every press here is of a button found up, after the pointer has been moved
// there and its motion seen, and its release follows once the change is seen, so no click
// starts with the button still down from the last. Exit status 0 when every click showed,
// 1 on a timeout (10 s), 2 on bad arguments. The command's input is closed at the end: it
// is to end then.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Ready {
    int cx = 0, cy = 0, x = 0, y = 0, w = 0, h = 0;
};

// Five rows across the rectangle, as bytes.
std::vector<uint8_t> Rows(xcb_connection_t* c, xcb_window_t root, const Ready& r) {
    std::vector<uint8_t> out;
    for (int k = 1; k <= 5; ++k) {
        const int y = r.y + k * r.h / 6;
        xcb_get_image_reply_t* img = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(r.x), int16_t(y), uint16_t(r.w), 1, ~0u),
            nullptr);
        if (!img) continue;
        const uint8_t* d = xcb_get_image_data(img);
        out.insert(out.end(), d, d + xcb_get_image_data_length(img));
        free(img);
    }
    return out;
}

// Pixels (of 4 bytes) that differ.
int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

bool ButtonDown(xcb_connection_t* c, xcb_window_t root) {
    xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
    const bool down = r && (r->mask & XCB_BUTTON_MASK_1);
    free(r);
    return down;
}

void Fake(xcb_connection_t* c, xcb_window_t root, uint8_t type, uint8_t detail, int x = 0, int y = 0) {
    xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, root, int16_t(x), int16_t(y), 0);
    xcb_flush(c);
}

// The pointer to (x, y), and the server's word that it is there.
void MoveTo(xcb_connection_t* c, xcb_window_t root, int x, int y) {
    Fake(c, root, XCB_MOTION_NOTIFY, 0, x, y);
    for (int i = 0; i < 100; ++i) {
        xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr);
        const bool there = r && r->root_x == x && r->root_y == y;
        free(r);
        if (there) return;
        usleep(1000);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: click_frame CLICKS -- COMMAND [ARGS...]\n");
        return 2;
    }
    const int clicks = std::atoi(argv[1]);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The command's output is read for its "ready" lines; its input ends when we are done.
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) return 2;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        dup2(in[0], 0);
        for (int fd : {out[0], out[1], in[0], in[1]}) close(fd);
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    close(out[1]);
    close(in[0]);
    FILE* lines = fdopen(out[0], "r");
    int status = 0;
    char line[256];
    for (int i = 0; i < clicks && status == 0; ++i) {
        Ready r;
        bool ready = false;
        while (!ready && std::fgets(line, sizeof line, lines)) {
            ready = std::sscanf(line, "ready %d %d %d %d %d %d", &r.cx, &r.cy, &r.x, &r.y, &r.w, &r.h) == 6;
            if (!ready) std::fputs(line, stderr);
        }
        if (!ready) {
            std::fprintf(stderr, "the program ended before its click %d\n", i + 1);
            status = 1;
            break;
        }
        if (ButtonDown(c, root)) Fake(c, root, XCB_BUTTON_RELEASE, 1);
        MoveTo(c, root, r.cx, r.cy);
        // What is on screen before: its last repaint done, the pointer's motion taken.
        usleep(200000);
        const std::vector<uint8_t> before = Rows(c, root, r);
        const int enough = std::max(20, int(before.size() / 4) / 10);
        const double start = NowMs();
        Fake(c, root, XCB_BUTTON_PRESS, 1);
        double seen = -1;
        while (seen < 0 && NowMs() - start < 10000)
            if (Changed(before, Rows(c, root, r)) >= enough) seen = NowMs() - start;
        Fake(c, root, XCB_BUTTON_RELEASE, 1);
        if (seen < 0) {
            std::fprintf(stderr, "click %d: no change seen in 10 s\n", i + 1);
            status = 1;
            break;
        }
        std::printf("%.3f\n", seen);
        std::fflush(stdout);
    }
    close(in[1]);
    bool ended = false;
    for (int i = 0; i < 500 && !ended; ++i) {
        ended = waitpid(child, nullptr, WNOHANG) == child;
        if (!ended) usleep(10000);
    }
    if (!ended) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    fclose(lines);
    xcb_disconnect(c);
    return status;
}
