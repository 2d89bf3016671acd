// How long a program takes to put its first real frame on an X screen: starts the
// command, finds its top-level window by name and samples rows of the window's pixels
// until they show what the frame is to show. Prints two times from the start, in ms:
// the window mapped (shown, possibly still empty) and the frame seen; with --rss-after,
// also the program's resident memory in kB that many seconds after the frame.
//
//   first_frame [--rss-after SECONDS] NAME WHAT -- COMMAND [ARGS...]
//     NAME  the start of the window's title ("Corvella", "Bare window")
//     WHAT  title    the start-up title's dark red lettering or cards
//           painted  a painted window: light background with dark text on it
//
// Exit status 0 when both were seen, 1 on a timeout (10 s), 2 on bad arguments.
#include <xcb/xcb.h>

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

std::string NameOf(xcb_connection_t* c, xcb_window_t w) {
    const xcb_get_property_cookie_t ck = xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, ck, nullptr);
    if (!r) return {};
    std::string name(static_cast<const char*>(xcb_get_property_value(r)), size_t(xcb_get_property_value_length(r)));
    free(r);
    return name;
}

bool Viewable(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    return viewable;
}

// The first viewable window below `w` (the frames a window manager adds included) whose
// name starts with `name`; 0 when none.
xcb_window_t Find(xcb_connection_t* c, xcb_window_t w, const std::string& name, int depth) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree) return 0;
    xcb_window_t found = 0;
    const xcb_window_t* kids = xcb_query_tree_children(tree);
    for (int i = 0, n = xcb_query_tree_children_length(tree); i < n && !found; ++i) {
        if (NameOf(c, kids[i]).rfind(name, 0) == 0 && Viewable(c, kids[i])) found = kids[i];
        else if (depth > 0) found = Find(c, kids[i], name, depth - 1);
    }
    free(tree);
    return found;
}

struct Pixel {
    int r, g, b;
};

// Seventeen rows across the middle of the window and its top and bottom quarters.
std::vector<Pixel> SampleRows(xcb_connection_t* c, xcb_window_t w) {
    std::vector<Pixel> out;
    xcb_get_geometry_reply_t* geo = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!geo) return out;
    const int width = geo->width, height = geo->height;
    free(geo);
    for (int k = -8; k <= 8; ++k) {
        const int y = height / 2 + k * height / 20;
        if (y < 0 || y >= height) continue;
        xcb_get_image_reply_t* img =
            xcb_get_image_reply(c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, int16_t(y), uint16_t(width), 1, ~0u),
                                nullptr);
        if (!img) continue;
        // 24-bit depth in 32-bit units, blue first.
        const uint8_t* d = xcb_get_image_data(img);
        const int n = xcb_get_image_data_length(img) / 4;
        for (int i = 0; i < n; ++i) out.push_back({d[4 * i + 2], d[4 * i + 1], d[4 * i]});
        free(img);
    }
    return out;
}

bool ShowsTitle(const std::vector<Pixel>& px) {
    int red = 0;
    for (const Pixel& p : px) red += p.r >= 100 && p.g <= 70 && p.b <= 90 && p.r >= 2 * p.g;
    return red >= 20;
}

bool Painted(const std::vector<Pixel>& px) {
    int light = 0, dark = 0;
    for (const Pixel& p : px) {
        light += p.r >= 200 && p.g >= 200 && p.b >= 200;
        dark += p.r <= 100 && p.g <= 100 && p.b <= 100;
    }
    return !px.empty() && light * 10 >= int(px.size()) * 3 && dark >= 5;
}

}  // namespace

long ResidentKb(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
    std::fclose(f);
    return kb;
}

int main(int argc, char** argv) {
    double rssAfter = -1;
    if (argc > 2 && std::strcmp(argv[1], "--rss-after") == 0) {
        rssAfter = std::atof(argv[2]);
        argc -= 2;
        argv += 2;
    }
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: first_frame [--rss-after SECONDS] NAME title|painted -- COMMAND [ARGS...]\n");
        return 2;
    }
    const std::string name = argv[1], what = argv[2];
    if (what != "title" && what != "painted") return 2;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    double mapped = -1, seen = -1;
    xcb_window_t window = 0;
    while (NowMs() - start < 10000 && seen < 0) {
        if (!window) {
            window = Find(c, root, name, 2);
            if (window) mapped = NowMs() - start;
        }
        if (window) {
            const std::vector<Pixel> px = SampleRows(c, window);
            if (what == "title" ? ShowsTitle(px) : Painted(px)) seen = NowMs() - start;
        }
        if (seen < 0) usleep(500);
    }
    long rss = -1;
    if (seen >= 0 && rssAfter >= 0) {
        usleep(useconds_t(rssAfter * 1e6));
        rss = ResidentKb(child);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(c);
    if (seen < 0) {
        std::fprintf(stderr, "%s: %s not seen in 10 s\n", name.c_str(), what.c_str());
        return 1;
    }
    if (rss >= 0) std::printf("%.1f %.1f %ld\n", mapped, seen, rss);
    else std::printf("%.1f %.1f\n", mapped, seen);
    return 0;
}
