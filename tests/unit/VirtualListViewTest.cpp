/*
 * Exercises a list view that builds one entry per templated source item but keeps only those near
 * the visible part bound to their data, plus a random pick from a sequence. The fixture builds a
 * scene with a list, a scroll view and a content object, and registers a row template. A test then
 * hands the list a source, scrolls or removes items, and reads back entry positions, contexts and
 * label texts. The template mapping has to be in place before the source is set, because entries
 * are made from it at that point. Source and test share the same row objects, so a change made
 * through the test's pointer shows up in the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "mvvm/LinqExtensions.h"
#include "mvvm/ListView.h"
#include "mvvm/ObservableCollection.h"
#include "mvvm/StaticListSource.h"
#include "mvvm/TextBinding.h"
#include "mvvm/ViewModelBase.h"
#include "support/ControlScene.h"

namespace fe {
namespace {

// The class name doubles as the key under which the fixture registers the row template, so
// renaming the class means changing that string too.
class RowViewModel : public Velloc::MVVM::ViewModelBase<> {
public:
    explicit RowViewModel(std::string title) : _title(std::move(title)) {}
    const std::string& Title() const { return _title; }
    void SetTitle(std::string v) {
        _title = std::move(v);
        // The name raised here must match the one registered below and the one given to the
        // TextBinding, or a bound label would keep its old text.
        OnPropertyChanged("Title");
    }
    static void RegisterBindings(PropertyTableBuilder<RowViewModel>& t) { t.Property<&RowViewModel::Title>("Title"); }

private:
    std::string _title;
};

// A type that no template shows.
class StrayViewModel : public Velloc::MVVM::ViewModelBase<> {};

using Rows = ObservableCollection<std::shared_ptr<RowViewModel>>;

// A list 500 high over a scroll view of the same size, entries 100 high showing their title.
class VirtualListViewTest : public ::testing::Test {
protected:
    test::ControlScene scene;
    // These three pointers don't own anything: the objects live in the scene, and SetUp points
    // them at new ones when it runs again.
    ListView* list = nullptr;
    engine::ScrollView* scroll = nullptr;
    engine::GameObject* content = nullptr;

    void SetUp() override {
        auto& listObject = scene.root->CreateChild("List");
        listObject.Rect() = engine::RectTransform::TopLeft(0, 0, 1080, 500);
        auto& viewport = listObject.CreateChild("Scroll");
        viewport.Rect() = engine::RectTransform::Stretch();
        scroll = &viewport.AddComponent<engine::ScrollView>();
        // With inertia off, an offset set by a test stays where it was put when frames run
        // afterwards.
        scroll->SetInertia(false);
        content = &viewport.CreateChild("Content");
        // The height starts at zero because the list sets it from its entries: ten rows make it
        // 1000.
        content->Rect() = engine::RectTransform::TopLeft(0, 0, 1080, 0);
        scroll->SetContent(content);
        list = &listObject.AddComponent<ListView>();
        ListTemplate row;
        row.Name = "Row";
        // The width of 300 is deliberately not the content's 1080, which lets a test see that
        // entries are widened to the content. The height of 100 is the step between entries.
        row.Rect = engine::RectTransform::TopLeft(0, 0, 300, 100);
        row.Build = [](engine::GameObject& copy) {
            auto& title = copy.CreateChild("Title");
            title.AddComponent<engine::Label>();
            title.AddComponent<TextBinding>().SetPropertyName("Title");
        };
        list->SetTemplateMapping({{"RowViewModel", row}});
    }

    // Titles carry the starting position, so after removals a label still tells which row it came
    // from.
    std::shared_ptr<Rows> MakeRows(int n) {
        auto rows = std::make_shared<Rows>();
        for (int i = 0; i < n; ++i) {
            rows->Add(std::make_shared<RowViewModel>("row " + std::to_string(i)));
        }
        return rows;
    }

    // Tops are measured downwards from the top of the content, so the third entry of an untouched
    // list gives 200.
    std::vector<float> Tops() const {
        std::vector<float> tops;
        for (const auto& item : list->Items()) {
            tops.push_back(item.Item()->Rect().anchoredPosition.y);
        }
        return tops;
    }
    // An entry counts as bound when its context is not empty; the result holds entry positions in
    // ascending order, which need not equal source positions when some items have no template.
    std::vector<int> Bound() const {
        std::vector<int> bound;
        for (std::size_t i = 0; i < list->Items().size(); ++i) {
            if (!list->Items()[i].Context().Empty()) {
                bound.push_back(static_cast<int>(i));
            }
        }
        return bound;
    }
    float ContentHeight() const { return content->WorldRect().height; }
    std::string Shown(std::size_t entry) const {
        return list->Items()[entry].Item()->Find("Title")->GetComponent<engine::Label>()->Text();
    }
    // ScrollBy takes a drag distance, whose sign is opposite to the offset: going from 0 to 600
    // passes -600. Starting from the current offset makes the target absolute.
    void ScrollTo(float offset) { scroll->ScrollBy({0.0f, scroll->ScrollOffset().y - offset}); }
};

// Only an entry's top edge counts, and both limits are exclusive. With a viewport of 500 scrolled
// to 600, the window runs from 600 - 250 = 350 to 600 + 500 = 1100, so tops of 351 and 1099 are
// inside while 350 and 1100 are not.
TEST(ListViewWindowTest, WindowReachesHalfAViewportUpAndAWholeOneDown) {
    struct Case {
        float top;
        float scrolled;
        bool inside;
    };
    const Case cases[] = {
        {0, 0, true},      {400, 0, true},   {500, 0, false},  {-250, 0, false},  {-249, 0, true},
        {350, 600, false}, {351, 600, true}, {400, 600, true}, {1000, 600, true}, {1100, 600, false},
        {1099, 600, true}, {0, 250, false},  {1, 250, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListView::InWindow(c.top, c.scrolled, 500), c.inside)
            << "top " << c.top << " scrolled " << c.scrolled;
    }
}

// A template the list may copy is built once for all its entries, unless what it makes cannot be
// copied: then each entry is built by the recipe, and the log says why. Either way every entry
// has its own title, bound to its own row.
TEST_F(VirtualListViewTest, ACopiedTemplateIsBuiltOnceUnlessWhatItMakesCannotBeCopied) {
    // Has nothing that could be copied.
    class Uncopied : public engine::Component {};
    struct Case {
        const char* what;
        std::function<void(engine::GameObject&)> extra;
        // One build makes the object to copy from. Where copying fails, the five entries add a
        // build each, hence 1 + 5.
        int builds;
    };
    const Case cases[] = {
        {"nothing more", [](engine::GameObject&) {}, 1},
        {"a component that cannot be copied", [](engine::GameObject& o) { o.AddComponent<Uncopied>(); }, 1 + 5},
        {"a kept connection",
         [](engine::GameObject& o) {
             auto& button = o.AddComponent<engine::Button>();
             o.Keep(button.OnClick().Connect([] {}));
         },
         1 + 5},
    };
    for (const auto& c : cases) {
        int builds = 0;
        ListTemplate row;
        row.Name = "Row";
        row.Rect = engine::RectTransform::TopLeft(0, 0, 300, 100);
        row.Copied = true;
        // The counter is captured by reference so that builds run inside the list are counted in
        // the local variable.
        row.Build = [&builds, extra = c.extra](engine::GameObject& copy) {
            ++builds;
            auto& title = copy.CreateChild("Title");
            // The unusual size shows that a copied label keeps what the recipe set on it, besides
            // getting its own text.
            title.AddComponent<engine::Label>().SetFontSize(31);
            title.AddComponent<TextBinding>().SetPropertyName("Title");
            // The extra goes on the child and not on the entry's root, so the list has to notice
            // uncopyable things deeper in the template.
            extra(title);
        };
        list->SetTemplateMapping({{"RowViewModel", row}});
        scene.log.Lines();
        list->SetDataSource(MakeRows(5));
        EXPECT_EQ(builds, c.builds) << c.what;
        EXPECT_EQ(scene.log.Contains("cannot be copied"), c.builds > 1) << c.what;
        ASSERT_EQ(list->Items().size(), 5u) << c.what;
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(Shown(i), "row " + std::to_string(i)) << c.what;
            EXPECT_EQ(list->Items()[i].Item()->Find("Title")->GetComponent<engine::Label>()->FontSize(), 31) << c.what;
        }
    }
}

TEST_F(VirtualListViewTest, EntriesStackFromTheTopAndSizeTheContent) {
    auto rows = MakeRows(10);
    list->SetDataSource(rows);
    ASSERT_EQ(list->Items().size(), 10u);
    EXPECT_EQ(Tops(), (std::vector<float>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900}));
    EXPECT_EQ(ContentHeight(), 1000);
    for (const auto& item : list->Items()) {
        EXPECT_EQ(item.Height(), 100);
        EXPECT_EQ(item.Item()->WorldRect().width, 1080) << "an entry spans the content's width";
    }
}

TEST_F(VirtualListViewTest, OnlyEntriesInsideTheWindowAreBound) {
    auto rows = MakeRows(12);
    list->SetDataSource(rows);
    // Entry 5 has its top at exactly 500, the exclusive lower limit, so it is built but stays
    // unbound and inactive.
    EXPECT_EQ(Bound(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(list->Items()[5].Item()->ActiveSelf());
    EXPECT_EQ(Shown(4), "row 4");

    ScrollTo(600);
    // Twelve rows make 1200 of content over a 500 viewport, which leaves room to reach 600. The
    // bound set below depends on that exact offset: tops 400 to 1000 lie between 350 and 1100.
    ASSERT_EQ(scroll->ScrollOffset().y, 600);
    EXPECT_EQ(Bound(), (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Shown(10), "row 10");
    EXPECT_FALSE(list->Items()[0].Item()->ActiveSelf());

    ScrollTo(0);
    EXPECT_EQ(Bound(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(list->Items()[10].Item()->ActiveSelf());
}

TEST_F(VirtualListViewTest, EntriesNeverBoundHoldNoSubscription) {
    auto rows = MakeRows(12);
    list->SetDataSource(rows);
    EXPECT_EQ((*rows)[0]->PropertyChanged().Count(), 1u);
    // Row 11 sits at 1100, far below the window, so its entry exists without listening to the row.
    EXPECT_EQ((*rows)[11]->PropertyChanged().Count(), 0u);
    (*rows)[0]->SetTitle("renamed");
    EXPECT_EQ(Shown(0), "renamed");
}

TEST_F(VirtualListViewTest, WithoutVirtualisationEveryEntryIsBoundAtOnce) {
    // Set before the source, so that the first binding already ignores the window; otherwise
    // entries 5 to 11 would stay unbound.
    list->SetVirtualize(false);
    auto rows = MakeRows(12);
    list->SetDataSource(rows);
    EXPECT_EQ(Bound().size(), 12u);
    EXPECT_EQ(Shown(11), "row 11");
}

TEST_F(VirtualListViewTest, RemovalClosesTheGapAndKeepsEntriesInStepWithTheSource) {
    // Each case removes items and checks three things: tops are contiguous again, the window is
    // right before any further scrolling, and each bound entry holds the row at its own position.
    // In the 14-row case at offset 600, removing row 1 moves row 4 from 400 to 300, out of the
    // window, and row 11 from 1100 to 1000, into it.
    struct Case {
        const char* name;
        float scrolled;
        // Later positions refer to the already shortened source: {8, 0, 3} takes out rows 8, 0 and
        // 4.
        std::vector<int> removed;  // source positions, removed one after another
        std::size_t count = 10;
    };
    const Case cases[] = {
        {"a bound item", 0, {2}},
        {"an item below the window", 0, {8}},
        {"an item above the window", 600, {1}},
        {"the last item", 0, {9}},
        {"several, bound and not", 0, {8, 0, 3}},
        // The list stays long enough not to scroll back, so the gap carries an entry out of the window's top.
        {"an item above a window that stays put", 600, {1}, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp for the first case; the later ones need a new list
        // because each case destroys its own at the end.
        if (&c != &cases[0]) {
            SetUp();
        }
        auto rows = MakeRows(static_cast<int>(c.count));
        list->SetDataSource(rows);
        ScrollTo(c.scrolled);
        for (int at : c.removed) {
            rows->RemoveAt(static_cast<std::size_t>(at));
        }
        scene.Frame();
        const std::size_t left = c.count - c.removed.size();
        ASSERT_EQ(list->Items().size(), left);
        EXPECT_EQ(ContentHeight(), 100.0f * static_cast<float>(left));
        for (std::size_t i = 0; i < left; ++i) {
            EXPECT_EQ(Tops()[i], 100.0f * static_cast<float>(i));
        }
        // Before any scrolling the window holds exactly the entries inside it: an entry that the
        // gap moved out of it is hidden, one that it moved in is shown with its own item.
        const float scrolled = scroll->ScrollOffset().y;
        // The offset is read back instead of using the requested one, since a shortened list may
        // no longer reach that far.
        for (std::size_t i = 0; i < left; ++i) {
            const bool inside = ListView::InWindow(Tops()[i], scrolled, 500.0f);
            EXPECT_EQ(list->Items()[i].Item()->ActiveSelf(), inside) << "entry " << i;
            EXPECT_EQ(!list->Items()[i].Context().Empty(), inside) << "entry " << i;
            if (inside) {
                EXPECT_EQ(Shown(i), (*rows)[i]->Title()) << "entry " << i;
            }
        }
        // Walk the whole list: every entry shows the item at its own position.
        for (float offset = 0; offset <= ContentHeight(); offset += 100) {
            ScrollTo(offset);
            for (int i : Bound()) {
                // Comparing addresses proves the entry holds this very row, not merely one with an
                // equal title.
                EXPECT_EQ(list->Items()[static_cast<std::size_t>(i)].Context().Object(),
                          (*rows)[static_cast<std::size_t>(i)].get())
                    << "entry " << i;
                EXPECT_EQ(Shown(static_cast<std::size_t>(i)), (*rows)[static_cast<std::size_t>(i)]->Title());
            }
        }
        scene.root->Find("List")->Destroy();
        scene.Frame();
    }
}

TEST_F(VirtualListViewTest, RemovingEverythingLeavesAnEmptyContent) {
    auto rows = MakeRows(10);
    list->SetDataSource(rows);
    while (rows->Count() > 0) {
        rows->RemoveAt(0);
    }
    EXPECT_TRUE(list->Items().empty());
    EXPECT_EQ(ContentHeight(), 0);
    scene.Frame();
    // Destroyed objects may still be listed as children for a while, so both an empty list and one
    // of destroyed children pass.
    EXPECT_TRUE(content->Children().empty() ||
                std::all_of(content->Children().begin(), content->Children().end(),
                            [](const engine::GameObject* o) { return o->IsDestroyed(); }));
}

TEST_F(VirtualListViewTest, ARemovedBoundEntryIsDestroyedAndUnsubscribed) {
    auto rows = MakeRows(3);
    // This extra pointer keeps the row alive after the source drops it, so its subscriptions can
    // still be counted.
    auto removed = (*rows)[1];
    list->SetDataSource(rows);
    EXPECT_EQ(removed->PropertyChanged().Count(), 1u);
    rows->RemoveAt(1);
    EXPECT_EQ(removed->PropertyChanged().Count(), 0u);
    EXPECT_EQ(content->FindChild("Row_1"), nullptr);
}

TEST_F(VirtualListViewTest, NonObservableSourceIsShownOnceAsItWas) {
    std::vector<std::shared_ptr<RowViewModel>> plain;
    for (int i = 0; i < 3; ++i) {
        plain.push_back(std::make_shared<RowViewModel>("plain " + std::to_string(i)));
    }
    list->SetDataSource(StaticListSource::Snapshot(plain));
    // Shrinking the vector after the snapshot must not reach the list, which still shows three
    // entries.
    plain.pop_back();
    scene.Frame();
    ASSERT_EQ(list->Items().size(), 3u);
    EXPECT_EQ(Shown(2), "plain 2");
}

// Entry positions and source positions drift apart here: the entries belong to source positions 0
// and 3. Removing the stray at 1 shifts the last item to 2 without touching an entry, and removing
// position 2 must then take away entry 1.
TEST_F(VirtualListViewTest, ItemsWithoutATemplateGetNoEntry) {
    RowViewModel a("a");
    StrayViewModel stray;
    RowViewModel b("b");
    auto mixed = std::make_shared<ObservableCollection<BindingContext>>();
    mixed->Add(BindingContext::Of(a));
    mixed->Add(BindingContext::Of(stray));
    mixed->Add(BindingContext{});
    mixed->Add(BindingContext::Of(b));
    list->SetDataSource(mixed);
    ASSERT_EQ(list->Items().size(), 2u);
    EXPECT_EQ(Shown(1), "b") << "an entry shows the item of its own position in the source";
    mixed->RemoveAt(1);
    ASSERT_EQ(list->Items().size(), 2u) << "the stray item had no entry to remove";
    mixed->RemoveAt(2);
    ASSERT_EQ(list->Items().size(), 1u);
    EXPECT_EQ(Shown(0), "a");
}

TEST_F(VirtualListViewTest, InsertionsBeforeAnEntryDoNotMisplaceLaterRemovals) {
    auto rows = MakeRows(4);
    list->SetDataSource(rows);
    rows->Insert(0, std::make_shared<RowViewModel>("inserted"));
    ASSERT_EQ(list->Items().size(), 4u) << "additions get no entry";
    // The insertion moved "row 2" from source position 2 to 3 while its entry stayed at 2, so the
    // list has to shift its recorded positions on insertion to remove the right entry.
    rows->RemoveAt(3);  // "row 2"
    ASSERT_EQ(list->Items().size(), 3u);
    EXPECT_EQ(Shown(0), "row 0");
    EXPECT_EQ(Shown(1), "row 1");
    EXPECT_EQ(Shown(2), "row 3");
}

TEST_F(VirtualListViewTest, ShortListIsBoundWhenItBecomesActive) {
    auto rows = MakeRows(3);
    list->GetGameObject().SetActive(false);
    list->SetDataSource(rows);
    // Clearing the context by hand makes sure that entry 0 can only be bound again by the
    // activation. Three rows are 300 high in a 500 viewport, so no scrolling would come along to
    // do it.
    list->ItemAt(0).SetContext({});
    list->GetGameObject().SetActive(true);
    scene.Frame();
    EXPECT_EQ(Bound(), (std::vector<int>{0, 1, 2}));
}

TEST_F(VirtualListViewTest, ListWithoutAScrollViewSaysSoAndStaysEmpty) {
    auto& bare = scene.root->CreateChild("Bare").AddComponent<ListView>();
    bare.SetDataSource(MakeRows(3));
    EXPECT_TRUE(bare.Items().empty());
    EXPECT_EQ(scene.log.Count("ListView on Root/Bare: no ScrollView below the list"), 1u);
}

TEST(LinqExtensionsTest, RandomElementPicksOnlyAmongMatchingElements) {
    // A fixed seed makes the draws repeatable from run to run.
    engine::GameRandom rng(7);
    const std::vector<int> none;
    EXPECT_EQ(LinqExtensions::RandomElement(none, rng), std::nullopt);
    const std::vector<int> values{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(LinqExtensions::RandomElement(
                  values, [](int v) { return v > 6; }, rng),
              std::nullopt);
    // Seven slots let the values 1 to 6 serve as indexes directly; slot 0 stays unused.
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 600; ++i) {
        const auto even = LinqExtensions::RandomElement(
            values, [](int v) { return v % 2 == 0; }, rng);
        ASSERT_TRUE(even.has_value());
        ++seen[static_cast<std::size_t>(*even)];
    }
    // Odd values must never come up. The even ones share 600 draws, about 200 each if picked
    // evenly, but the test asks only that each appears.
    EXPECT_EQ(seen[1] + seen[3] + seen[5], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[4], 0);
    EXPECT_GT(seen[6], 0);
    EXPECT_TRUE(LinqExtensions::RandomElement(values, rng).has_value());
}

}  // namespace
}  // namespace fe
