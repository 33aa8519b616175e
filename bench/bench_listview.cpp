/*
 * Times a scrolling list of generated upgrade offers, at rest and on the move. ListScene builds an
 * engine on in-memory settings and a test device, fills a collection with offers and registers a
 * scene whose list shows them through one template. The template's bindings look values up by the
 * names the view model registers, so both sets of names have to agree. The offers share one
 * balance through a pointer, and the resting benchmark raises it before each frame. Scene building
 * stays outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/IDevice.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/SqliteSettings.h"
#include "mvvm/ImageBinding.h"
#include "mvvm/ListView.h"
#include "mvvm/ObservableCollection.h"
#include "mvvm/PerFrameBinding.h"
#include "mvvm/TextBinding.h"
#include "mvvm/ViewModelBase.h"
#include "support/TestDevice.h"
#include "support/TestLog.h"

namespace {

using namespace fe;

// An upgrade-sized entry: a title, a price, a picture and an affordability computed on read.
class OfferViewModel : public Velloc::MVVM::ViewModelBase<> {
public:
    // Offer 3 gets the title "Upgrade 3", the price "$ 3000" and a cost of 3000; offer 0 costs
    // nothing. The balance is not owned and has to outlive any read through the offer.
    OfferViewModel(int i, const double* balance)
        : _title("Upgrade " + std::to_string(i)), _price("$ " + std::to_string(i * 1000)), _cost(i * 1000.0),
          _balance(balance) {}
    const std::string& Title() const { return _title; }
    const std::string& Price() const { return _price; }
    PictureName Sprite() const { return {"vehicle_taxi"}; }
    // Worked out from the shared balance on each read, with no notice when the answer changes,
    // which is why the template polls it with a PerFrameBinding.
    bool CanBuy() const { return _cost <= *_balance; }

    static void RegisterBindings(PropertyTableBuilder<OfferViewModel>& t) {
        t.Property<&OfferViewModel::Title>("Title");
        t.Property<&OfferViewModel::Price>("DisplayPrice");
        t.Property<&OfferViewModel::Sprite>("Sprite");
        t.Property<&OfferViewModel::CanBuy>("CanBuy");
    }

private:
    std::string _title;
    std::string _price;
    double _cost;
    const double* _balance;
};

struct ListScene {
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    test::TestDevice device;
    engine::Engine engine{settings, log, device};
    double balance = 0;
    std::shared_ptr<ObservableCollection<std::shared_ptr<OfferViewModel>>> offers =
        std::make_shared<ObservableCollection<std::shared_ptr<OfferViewModel>>>();
    // Belongs to the scene and is null until the scene builder has run. The benchmarks use it
    // without a null check, so the constructor has to leave the scene built.
    engine::ScrollView* scroll = nullptr;

    // The offers keep the address of balance and the scene builder keeps this, so the object has
    // to stay where it was constructed.
    explicit ListScene(int n) {
        for (int i = 0; i < n; ++i) {
            offers->Add(std::make_shared<OfferViewModel>(i, &balance));
        }
        engine.Scenes().Register(0, "List", [this](engine::Scene& s) -> engine::SceneBuild {
            auto& list = s.CreateObject("List");
            list.Rect() = engine::RectTransform::TopLeft(0, 200, 1080, 1500);
            auto& viewport = list.CreateChild("Scroll");
            viewport.Rect() = engine::RectTransform::Stretch();
            scroll = &viewport.AddComponent<engine::ScrollView>();
            scroll->SetInertia(false);
            auto& content = viewport.CreateChild("Content");
            content.Rect() = engine::RectTransform::TopLeft(0, 0, 1080, 0);
            scroll->SetContent(&content);
            auto& view = list.AddComponent<ListView>();
            ListTemplate entry;
            entry.Name = "Offer";
            entry.Rect = engine::RectTransform::TopLeft(0, 0, 1080, 220);
            // Captures nothing from the scene builder, so it can still run for new entries after
            // the builder has returned.
            entry.Build = [](engine::GameObject& copy) {
                auto text = [&](const char* name, const char* property) {
                    auto& o = copy.CreateChild(name);
                    o.AddComponent<engine::Label>();
                    o.AddComponent<TextBinding>().SetPropertyName(property);
                };
                text("Title", "Title");
                text("Price", "DisplayPrice");
                auto& icon = copy.CreateChild("Icon");
                icon.AddComponent<engine::Image>();
                icon.AddComponent<ImageBinding>().SetPropertyName("Sprite");
                auto& buy = copy.CreateChild("Buy");
                auto& button = buy.AddComponent<engine::Button>();
                auto& canBuy = buy.AddComponent<PerFrameBinding>();
                canBuy.SetPropertyName("CanBuy");
                canBuy.SetTarget(&button, "Interactable");
            };
            view.SetTemplateMapping({{"OfferViewModel", entry}});
            view.SetDataSource(offers);
            co_return;
        });
        engine.Scenes().LoadScene(0);
        engine.Frame(1.0 / 60);
    }
};

// One frame of the list at rest: the per-frame bindings of the visible entries run.
void BM_ListViewFrame(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Offer 1 costs 1000 and becomes affordable after 1000 frames, so on most frames the
        // bindings read the same answers as before.
        scene.balance += 1.0;
        scene.engine.Frame(1.0 / 60);
    }
    state.SetLabel(std::to_string(scene.offers->Count()) + " entries");
}

// One frame of a list being dragged: the window moves, so the visible entries are bound again
// and every binding re-reads its property, then the frame runs.
void BM_ListViewScrollFrame(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    float direction = -7.0f;
    for (auto _ : state) {
        // Kept to compare with the offset after the step: if nothing moved, the list is at an end
        // and the direction turns.
        const float before = scene.scroll->ScrollOffset().y;
        scene.scroll->ScrollBy({0.0f, direction});
        if (scene.scroll->ScrollOffset().y == before || before > 5000.0f) {
            direction = -direction;
        }
        scene.engine.Frame(1.0 / 60);
    }
}

// The list's own share of a dragged frame: moving the window and binding the visible entries
// again, without the engine's frame around it.
void BM_ListViewScrollOnly(benchmark::State& state) {
    ListScene scene(static_cast<int>(state.range(0)));
    float direction = -7.0f;
    for (auto _ : state) {
        const float before = scene.scroll->ScrollOffset().y;
        scene.scroll->ScrollBy({0.0f, direction});
        if (scene.scroll->ScrollOffset().y == before || before > 5000.0f) {
            direction = -direction;
        }
    }
}

// Entries are 220 high in a list 1500 high, so about seven fit and both sizes overflow it. Similar
// times for 50 and 600 mean the cost follows the visible entries, not the length.
BENCHMARK(BM_ListViewFrame)->Arg(50)->Arg(600);
BENCHMARK(BM_ListViewScrollFrame)->Arg(50)->Arg(600);
BENCHMARK(BM_ListViewScrollOnly)->Arg(50)->Arg(600);

}  // namespace
