// The sprites of a drawing plan (written by the runtime's BM_WindowSprites, read by
// bench/draw-sprites.sh) drawn by SDL2 alone: every frame one vertex list for all of them and one
// SDL_RenderGeometry call, into the window's back buffer, vsync off. It is the floor the
// runtime's own drawing is measured against.
//
//   salon_draw_plain PLAN FRAMES   prints the mean and median frame time in milliseconds
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The rectangle x, y, width, height is in page pixels from the page's top-left. The pivot is a
// fraction of the size, counted from the bottom-left, and lands on centreX, centreY in the window.
// The angle is in radians, and spin is added to it per frame.
struct Sprite {
    float x, y, width, height, pivotX, pivotY, centreX, centreY, angle, spin, scale;
};

// Each line is told by its first word, so lines may come in any order, unknown kinds are passed
// over and a later page or screen line replaces an earlier one.
bool ReadPlan(const char* path, std::string* page, int* width, int* height,
              std::vector<Sprite>* sprites) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "page") {
            fields >> *page;
        } else if (kind == "screen") {
            fields >> *width >> *height;
        } else if (kind == "sprite") {
            Sprite s{};
            fields >> s.x >> s.y >> s.width >> s.height >> s.pivotX >> s.pivotY >> s.centreX >>
                s.centreY >> s.angle >> s.spin >> s.scale;
            // A sprite line with a missing or malformed number is dropped whole.
            if (fields) sprites->push_back(s);
        }
    }
    // A file that does not open yields no lines, so it fails here too, given the empty page and
    // zero sizes the caller passes in.
    return !page->empty() && *width > 0 && *height > 0 && !sprites->empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: salon_draw_plain PLAN FRAMES\n");
        return 2;
    }
    std::string pagePath;
    int width = 0, height = 0;
    std::vector<Sprite> sprites;
    if (!ReadPlan(argv[1], &pagePath, &width, &height, &sprites)) {
        std::fprintf(stderr, "cannot read the plan %s\n", argv[1]);
        return 2;
    }
    // At least one frame is timed, which keeps the mean's divisor and the median's index valid.
    const int frames = std::max(1, std::atoi(argv[2]));

    // SDL reads this hint when the renderer is created, so it has to come first.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Plain SDL sprites", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_Surface* surface = IMG_Load(pagePath.c_str());
    SDL_Texture* texture =
        renderer && surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    // A failed window, renderer or image each leaves the texture null, so this one test covers
    // them all.
    if (!texture) {
        std::fprintf(stderr, "cannot draw %s: %s\n", pagePath.c_str(), SDL_GetError());
        return 1;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const float pageW = static_cast<float>(surface->w), pageH = static_cast<float>(surface->h);
    // The texture has its own copy of the pixels; the surface was still needed for the page size
    // above.
    SDL_FreeSurface(surface);

    std::vector<SDL_Vertex> vertices(sprites.size() * 4);
    std::vector<int> indices(sprites.size() * 6);
    for (size_t i = 0; i < sprites.size(); ++i) {
        const int b = static_cast<int>(i * 4);
        // Two triangles share the diagonal b to b + 2: sprite 1 has b = 4 and gives 4, 5, 6 and 4,
        // 6, 7. The indices stay the same in every frame, so they are built once.
        const int quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
    }
    std::vector<double> times;
    const int warmUp = 30;
    for (int frame = 0; frame < warmUp + frames; ++frame) {
        // The timed span covers event polling, building the vertices and the present call.
        const auto start = std::chrono::steady_clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        for (size_t i = 0; i < sprites.size(); ++i) {
            const Sprite& s = sprites[i];
            // Taken from the frame number, not summed up, so rounding errors do not pile up;
            // warm-up frames turn the sprites too.
            const float a = s.angle + s.spin * static_cast<float>(frame);
            const float c = std::cos(a), n = std::sin(a);
            // Corners about the pivot, y up, from the top-left clockwise.
            const float w = s.width * s.scale, h = s.height * s.scale;
            // With pivotX 0.5 and w 100, the corners run from -50 to 50.
            const float x0 = -s.pivotX * w, x1 = x0 + w;
            const float y0 = -s.pivotY * h, y1 = y0 + h;
            const float cx[4] = {x0, x1, x1, x0}, cy[4] = {y1, y1, y0, y0};
            // Texture coordinates use the unscaled size: x 128 and width 64 on a page 512 wide
            // give 0.25 to 0.375.
            const float u0 = s.x / pageW, u1 = (s.x + s.width) / pageW;
            const float v0 = s.y / pageH, v1 = (s.y + s.height) / pageH;
            const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
            for (int k = 0; k < 4; ++k) {
                SDL_Vertex& v = vertices[i * 4 + static_cast<size_t>(k)];
                // Rotates the corner about the pivot, then subtracts the y part because window y
                // grows downwards.
                v.position = {s.centreX + cx[k] * c - cy[k] * n,
                              s.centreY - (cx[k] * n + cy[k] * c)};
                v.color = {255, 255, 255, 255};
                v.tex_coord = {us[k], vs[k]};
            }
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
        // With FRAMES 100 the loop runs 130 times and keeps the last 100 times.
        if (frame >= warmUp)
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
    }
    double sum = 0;
    for (double t : times) sum += t;
    std::sort(times.begin(), times.end());
    std::printf("plain SDL2: %zu sprites, %d frames: mean %.2f ms, median %.2f ms\n",
                sprites.size(), frames, sum / static_cast<double>(times.size()),
                times[times.size() / 2]);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
