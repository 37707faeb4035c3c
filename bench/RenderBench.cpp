// Frame time of a busy scene drawn offscreen: 2,000 sprites of one sheet, some of them
// turned and tinted, as a level with many balls on screen would be.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/platform/OffscreenView.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

void drawSprites(benchmark::State& state) {
    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) {
        auto view = std::make_unique<OffscreenView>(360, 640);
        if (!view->isValid()) {
            state.SkipWithError("no offscreen GL context");
            return;
        }
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::FIXED_HEIGHT);
        director->setOpenGLView(std::move(view));
        director->setRenderer(std::make_unique<Renderer>());
    }
    std::vector<std::uint8_t> pixels(52 * 52 * 4, 200);
    RefPtr<Texture2D> texture(Texture2D::createWithRGBA(pixels.data(), 52, 52));
    RefPtr<Scene> scene(Scene::create());
    auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture.get());
        sprite->setPosition(static_cast<float>(i * 37 % 720), static_cast<float>(i * 53 % 1280));
        sprite->setRotation(static_cast<float>(i % 360));
        sprite->setOpacity(static_cast<std::uint8_t>(128 + i % 128));
        scene->addChild(sprite);
    }
    Renderer* renderer = director->getRenderer();
    for (auto _ : state) {
        renderer->render(*scene);
        // Wait for the GPU, so that the time is the frame's and not just its submission.
        gl::Finish();
    }
    state.counters["drawCalls"] = renderer->getDrawCalls();
    state.counters["quads"] = renderer->getQuadCount();
}

}  // namespace

BENCHMARK(drawSprites)->Arg(2000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
