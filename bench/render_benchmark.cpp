// Drawing the largest corpus drawing into an image, as the preview and `kestrin-cli render` do:
// plain, and with a layer group marked so that its objects are drawn in the highlight colour;
// and the scene alone, the part every painter shares.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>

#include "bench/corpus_files.h"
#include "jww/jww_file.h"
#include "model/layer_selection.h"
#include "render/drawing_render.h"
#include "scene/build_scene.h"

namespace {

using kestrin::JwwData;
namespace jww = kestrin::jww;
namespace render = kestrin::render;

const JwwData& LargestDrawing() {
    static const JwwData drawing = [] {
        const auto files = kestrin::bench::LoadCorpusFiles();
        JwwData read;
        if (files.empty()) return read;
        const auto largest = std::max_element(files.begin(), files.end(), [](const auto& a, const auto& b) {
            return a.bytes.size() < b.bytes.size();
        });
        jww::ArchiveTagState tags;
        if (!jww::ReadJwwBytes(largest->bytes, read, tags)) std::abort();
        return read;
    }();
    return drawing;
}

void Render(benchmark::State& state, const kestrin::LayerSelection* selection) {
    const JwwData& drawing = LargestDrawing();
    if (drawing.store.entities.drawOrder.upperBound() == 0) {
        state.SkipWithError("the drawing corpus is missing");
        return;
    }
    render::RenderOptions options;
    options.selection = selection;
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(render::RenderToImage(drawing, size, options));
}

void BM_RenderPlain(benchmark::State& state) { Render(state, nullptr); }

void BM_RenderMarked(benchmark::State& state) {
    kestrin::SelectionBoxes boxes;
    for (int layer = 0; layer < 8; ++layer) boxes.layer[0][layer] = true;
    const kestrin::LayerSelection selection = kestrin::SelectionFromBoxes(boxes);
    Render(state, &selection);
}

void BM_BuildScene(benchmark::State& state) {
    const JwwData& drawing = LargestDrawing();
    if (drawing.store.entities.drawOrder.upperBound() == 0) {
        state.SkipWithError("the drawing corpus is missing");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(kestrin::scene::BuildScene(drawing));
}

BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPlain)->Args({900, 620})->Args({1600, 1200})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMarked)->Args({900, 620})->Args({1600, 1200})->Unit(benchmark::kMillisecond);

}  // namespace

// Text needs fonts, and fonts need a QGuiApplication: on the offscreen platform unless told otherwise.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
