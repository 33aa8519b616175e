/*
 * Checks how bindings carry values from a view model to labels, images, buttons and object
 * visibility, and clicks back to it. A binding gets its property name and, where it has one, its
 * target first; setting the context then subscribes it and applies the current value at once.
 * After that a change arrives when the view model announces the property's name, or in each frame
 * for the per-frame kind. The remaining tests cover what ends or prevents this: a new context, a
 * destroyed object, a wrong name or an unsuitable value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "mvvm/BindingContext.h"
#include "mvvm/ButtonActionBinding.h"
#include "mvvm/GeneralBinding.h"
#include "mvvm/ImageBinding.h"
#include "mvvm/PerFrameBinding.h"
#include "mvvm/TextBinding.h"
#include "mvvm/ViewModelBase.h"
#include "mvvm/VisibilityBinding.h"
#include "support/ControlScene.h"

namespace fe {
namespace {

// A view model shaped like a shop offer: announced properties, a computed one, an action.
class OfferViewModel : public Velloc::MVVM::ViewModelBase<> {
public:
    const std::string& Title() const { return _title; }
    // The value is stored before the announcement because bindings read it back through the getter
    // while the announcement runs. The announced text must match the registered name exactly, or
    // no binding reacts.
    void SetTitle(std::string v) {
        _title = std::move(v);
        OnPropertyChanged("Title");
    }
    BindingValue Value() const { return _value; }
    void SetValue(BindingValue v) {
        _value = std::move(v);
        OnPropertyChanged("Value");
    }
    PictureName Sprite() const { return _sprite; }
    void SetSprite(std::string name) {
        _sprite = {std::move(name)};
        OnPropertyChanged("Sprite");
    }
    // Computed on every read and never announced.
    bool CanBuy() const { return price <= *balance; }
    // Counts calls, so a test can tell one press from two.
    void Buy() { ++bought; }

    // Ties the names used by bindings to members. A property may be a getter or, like Price, a
    // plain data member; a plain member announces nothing when it is assigned.
    static void RegisterBindings(PropertyTableBuilder<OfferViewModel>& t) {
        t.Property<&OfferViewModel::Title>("Title");
        t.Property<&OfferViewModel::Value>("Value");
        t.Property<&OfferViewModel::Sprite>("Sprite");
        t.Property<&OfferViewModel::CanBuy>("CanBuy");
        t.Property<&OfferViewModel::price>("Price");
        t.Action<&OfferViewModel::Buy>("Buy");
    }

    double price = 100;
    // Points to a number outside the view model, so a test can change the result of CanBuy without
    // the view model noticing. With the default of 0 and a price of 100, CanBuy is false.
    const double* balance = &noMoney;
    int bought = 0;
    static constexpr double noMoney = 0;

private:
    std::string _title;
    BindingValue _value;
    PictureName _sprite;
};

class BindingsTest : public ::testing::Test {
protected:
    test::ControlScene scene;
    // Declared after the scene and therefore destroyed before it, so at the end of a test bindings
    // still in the tree outlive their context.
    OfferViewModel offer;

    // Builds a child of the root with both a label and an image, so that a binding of either kind
    // finds its element on its own object. The elements are added before the binding. The name
    // reappears in log messages as Root/name. No context is set yet, which leaves room for
    // SetTarget and Prepare.
    template <typename B>
    B& Bound(const std::string& name, const std::string& property) {
        auto& object = scene.root->CreateChild(name);
        object.AddComponent<engine::Label>();
        object.AddComponent<engine::Image>();
        auto& binding = object.AddComponent<B>();
        binding.SetPropertyName(property);
        return binding;
    }
    engine::Label& LabelOf(Binding& b) { return *b.GetGameObject().GetComponent<engine::Label>(); }
};

// The context is set once, and each SetValue then reaches the label through its announcement.
// Whole numbers show no decimals (70.0 gives "70"), truth values are capitalised and an absent
// value gives empty text.
TEST_F(BindingsTest, TextShowsTheValuesStringForm) {
    auto& text = Bound<TextBinding>("Text", "Value");
    text.SetContext(BindingContext::Of(offer));
    struct Case {
        BindingValue value;
        const char* shown;
    };
    const Case cases[] = {
        {BindingValue{}, ""}, {std::string("$ 250.00 THOUSAND"), "$ 250.00 THOUSAND"},
        {70.0, "70"},         {2.5, "2.5"},
        {-3.0, "-3"},         {true, "True"},
        {false, "False"},     {PictureName{"lvlUp"}, "lvlUp"},
    };
    for (const auto& c : cases) {
        offer.SetValue(c.value);
        EXPECT_EQ(LabelOf(text).Text(), c.shown) << BindingValueKind(c.value);
    }
}

TEST_F(BindingsTest, OnlyTheFollowedNameExactlyUpdatesTheElement) {
    auto& text = Bound<TextBinding>("Text", "Title");
    offer.SetTitle("Quality Sneakers");
    text.SetContext(BindingContext::Of(offer));
    EXPECT_EQ(LabelOf(text).Text(), "Quality Sneakers");

    // Writing the label directly leaves a marker: if the text is still there later, the binding
    // did not write.
    LabelOf(text).SetText("untouched");
    offer.SetValue(5.0);
    // Names are compared as they are, so a different case or a trailing space is another property.
    offer.OnPropertyChanged("title");
    offer.OnPropertyChanged("Title ");
    EXPECT_EQ(LabelOf(text).Text(), "untouched");
    // The title has not changed since; the announcement alone makes the binding read and write
    // again.
    offer.OnPropertyChanged("Title");
    EXPECT_EQ(LabelOf(text).Text(), "Quality Sneakers");
}

TEST_F(BindingsTest, SameContextAgainReappliesWithoutSubscribingTwice) {
    auto& text = Bound<TextBinding>("Text", "Title");
    offer.SetTitle("PI in the sky");
    text.SetContext(BindingContext::Of(offer));
    // Makes the label differ from the property, so that the second SetContext has something
    // visible to restore.
    LabelOf(text).SetText("stale");
    text.SetContext(BindingContext::Of(offer));
    EXPECT_EQ(LabelOf(text).Text(), "PI in the sky");
    // A second subscription would not show in the text, since both would write the same value;
    // only the count reveals it.
    EXPECT_EQ(offer.PropertyChanged().Count(), 1u);
}

TEST_F(BindingsTest, AnotherContextUnsubscribesFromTheOld) {
    auto& text = Bound<TextBinding>("Text", "Title");
    OfferViewModel next;
    next.SetTitle("next");
    text.SetContext(BindingContext::Of(offer));
    text.SetContext(BindingContext::Of(next));
    // If the old subscription stayed, a later change of the old offer would also trigger this
    // binding, which now belongs to `next`.
    EXPECT_TRUE(offer.PropertyChanged().Empty());
    offer.SetTitle("old changed");
    EXPECT_EQ(LabelOf(text).Text(), "next");
    next.SetTitle("new changed");
    EXPECT_EQ(LabelOf(text).Text(), "new changed");
}

TEST_F(BindingsTest, DisabledNotificationIsNotHeard) {
    auto& text = Bound<TextBinding>("Text", "Title");
    offer.SetTitle("before");
    text.SetContext(BindingContext::Of(offer));
    // The change is kept but not announced, and the announcement is not made up for afterwards:
    // the label still shows the old title once the call is over.
    offer.RunWithDisableINPC([&] { offer.SetTitle("quiet"); });
    EXPECT_EQ(LabelOf(text).Text(), "before");
    EXPECT_EQ(offer.Title(), "quiet");
}

// The kind of the value decides, not its content: the text "vehicle_taxi" clears the image
// although a picture of that name was shown just before. Both the text row and the absent value
// follow a picture, so the clearing is a real change.
TEST_F(BindingsTest, ImageShowsPicturesAndClearsForAnythingElse) {
    auto& image = Bound<ImageBinding>("Icon", "Value");
    auto& element = *image.GetGameObject().GetComponent<engine::Image>();
    image.SetContext(BindingContext::Of(offer));
    struct Case {
        BindingValue value;
        const char* picture;
    };
    const Case cases[] = {{PictureName{"vehicle_taxi"}, "vehicle_taxi"},
                          {std::string("vehicle_taxi"), ""},
                          {PictureName{"zeppelin_icon"}, "zeppelin_icon"},
                          {BindingValue{}, ""},
                          {1.0, ""}};
    for (const auto& c : cases) {
        offer.SetValue(c.value);
        EXPECT_EQ(element.Picture(), c.picture) << BindingValueKind(c.value);
    }
}

// A value that is not a truth value leaves the object as it was, here visible.
TEST_F(BindingsTest, VisibilityFollowsTruthAndReportsOtherValuesOnce) {
    auto& visibility = Bound<VisibilityBinding>("Badge", "Value");
    auto& object = visibility.GetGameObject();
    offer.SetValue(false);
    visibility.SetContext(BindingContext::Of(offer));
    EXPECT_FALSE(object.ActiveSelf());
    // The object is inactive at this point, so the subscription must not depend on it being
    // active; otherwise a hidden element could never show itself again.
    offer.SetValue(true);
    EXPECT_TRUE(object.ActiveSelf()) << "a hidden binding still hears its context";
    offer.SetValue(std::string("yes"));
    offer.SetValue(1.0);
    EXPECT_TRUE(object.ActiveSelf());
    // Two unsuitable values of different kinds were set, but the text came first and is the one
    // reported. The shorter search below shows that the number added no line of its own.
    EXPECT_EQ(scene.log.Count("VisibilityBinding on Root/Badge: \"Value\" gave text, not a truth value"), 1u);
    EXPECT_EQ(scene.log.Count("not a truth value"), 1u);
}

TEST_F(BindingsTest, GeneralBindingWritesNamedPropertiesOfAnotherElement) {
    auto& targets = scene.root->CreateChild("Targets");
    auto& label = targets.AddComponent<engine::Label>();
    auto& image = targets.AddComponent<engine::Image>();
    auto& button = targets.AddComponent<engine::Button>();
    struct Case {
        engine::Component* target;
        const char* property;
        BindingValue value;
        // Reads the element back after the binding has run, so the rows can check different
        // elements and types in one loop.
        std::function<bool()> applied;
    };
    // Values are converted to the type of the target: 12.0 becomes the text "12", and colour text
    // is read with eight hex digits including alpha or with six without. Enabled acts on the
    // component, Active on the whole object that holds it.
    const Case cases[] = {
        {&label, "Text", 12.0, [&] { return label.Text() == "12"; }},
        {&label, "Color", std::string("#FF000080"),
         [&] { return label.Color() == engine::Color::FromHexRgba(0xFF000080); }},
        {&image, "FillAmount", 0.25, [&] { return image.FillAmount() == 0.25f; }},
        {&image, "Picture", PictureName{"lvlUp"}, [&] { return image.Picture() == "lvlUp"; }},
        {&image, "Color", std::string("#00FF00"), [&] { return image.Color() == engine::Color::FromHex(0x00FF00); }},
        {&button, "Interactable", false, [&] { return !button.Interactable(); }},
        {&label, "Enabled", false, [&] { return !label.Enabled(); }},
        {&image, "Active", false, [&] { return !targets.ActiveSelf(); }},
    };
    // Held through pointers so that the view models keep their addresses when the vector grows;
    // the bindings of earlier rows still refer to them. One view model per row also keeps a new
    // value from being written by the earlier bindings.
    std::vector<std::unique_ptr<OfferViewModel>> offers;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        auto& binding = Bound<GeneralBinding>(std::string("By") + c.property, "Value");
        // The target comes before the context because setting the context applies the value
        // immediately.
        binding.SetTarget(c.target, c.property);
        auto& own = *offers.emplace_back(std::make_unique<OfferViewModel>());
        own.SetValue(c.value);
        binding.SetContext(BindingContext::Of(own));
        EXPECT_TRUE(c.applied());
        // Undoes the row that hides the object, so the result of a row does not depend on its
        // place in the table.
        targets.SetActive(true);
    }
    EXPECT_EQ(scene.log.Lines(), std::vector<std::string>{});
}

// The two bindings fail for different reasons: "text" is not a property of the label because case
// counts, and FontSize exists but cannot take text. In both cases the target keeps its value, and
// the second title change adds no second report.
TEST_F(BindingsTest, GeneralBindingReportsUnknownTargetsAndWrongKindsOnce) {
    auto& target = scene.root->CreateChild("Target").AddComponent<engine::Label>();
    target.SetText("keep");
    auto& unknown = Bound<GeneralBinding>("Unknown", "Title");
    unknown.SetTarget(&target, "text");
    offer.SetTitle("x");
    unknown.SetContext(BindingContext::Of(offer));
    offer.SetTitle("y");
    EXPECT_EQ(target.Text(), "keep");
    EXPECT_EQ(scene.log.Count("GeneralBinding on Root/Unknown: Label has no bindable property \"text\""), 1u);

    auto& wrongKind = Bound<GeneralBinding>("WrongKind", "Title");
    wrongKind.SetTarget(&target, "FontSize");
    wrongKind.SetContext(BindingContext::Of(offer));
    offer.SetTitle("z");
    EXPECT_EQ(target.FontSize(), 40.0f);
    EXPECT_EQ(scene.log.Count("GeneralBinding on Root/WrongKind: Label.FontSize cannot be set from text (\"Title\")"),
              1u);
}

TEST_F(BindingsTest, DestroyedTargetIsLeftAlone) {
    auto& targetObject = scene.root->CreateChild("Target");
    auto& target = targetObject.AddComponent<engine::Label>();
    auto& binding = Bound<GeneralBinding>("Binding", "Title");
    binding.SetTarget(&target, "Text");
    binding.SetContext(BindingContext::Of(offer));
    targetObject.Destroy();
    // The binding notices that its target is gone and returns null, although it was given a plain
    // pointer and nobody told it about the destruction.
    EXPECT_EQ(binding.TargetComponent(), nullptr);
    offer.SetTitle("after");  // would write into freed memory if the target were trusted
    scene.Frame();
}

// CanBuy is never announced, so a binding that waits for announcements would keep the value it
// read when the context was set. The per-frame kind reads it again in each frame while its object
// is active.
TEST_F(BindingsTest, PerFrameBindingRereadsComputedValuesWhileActive) {
    double balance = 0;
    offer.balance = &balance;
    auto& button = scene.root->CreateChild("BuyButton").AddComponent<engine::Button>();
    auto& binding = Bound<PerFrameBinding>("CanBuy", "CanBuy");
    binding.SetTarget(&button, "Interactable");
    binding.SetContext(BindingContext::Of(offer));
    EXPECT_FALSE(button.Interactable());
    // Exactly the price: CanBuy compares with <=, so 100 is enough.
    balance = 100;
    scene.Frame();
    EXPECT_TRUE(button.Interactable()) << "read again in the frame, without any notice";
    binding.GetGameObject().SetActive(false);
    // CanBuy is false from here on, so a button that stays interactable proves the hidden binding
    // did not read it.
    balance = 0;
    scene.Frame();
    EXPECT_TRUE(button.Interactable()) << "a hidden per-frame binding does not run";
}

TEST_F(BindingsTest, ButtonCallsTheNamedActionOfItsContext) {
    auto& object = scene.root->CreateChild("Buy");
    auto& button = object.AddComponent<engine::Button>();
    auto& action = object.AddComponent<ButtonActionBinding>();
    action.SetMethodName("Buy");
    // Checks the method name against the view model's type; no context is needed for that yet.
    EXPECT_TRUE(action.Prepare<OfferViewModel>());
    // A press before any context is reported and otherwise dropped. It is not made up for later,
    // which is why the count ends at 2 after three clicks.
    button.Click();
    EXPECT_EQ(scene.log.Count("ButtonActionBinding on Root/Buy: pressed without a context"), 1u);

    action.SetContext(BindingContext::Of(offer));
    button.Click();
    button.Click();
    EXPECT_EQ(offer.bought, 2);
}

TEST_F(BindingsTest, UnknownNamesAreReportedOnceAtSetUpAndLeaveBindingsInert) {
    // Three bindings share the same wrong name. The report is made once for the view model and
    // name, not once per binding, and it names the first one, A.
    for (const char* name : {"A", "B", "C"}) {
        auto& text = Bound<TextBinding>(name, "Titel");
        EXPECT_FALSE(text.Prepare<OfferViewModel>());
        // Neither setting the context nor a later change may touch this text; a binding with an
        // unknown name does not even clear its element.
        LabelOf(text).SetText("as built");
        text.SetContext(BindingContext::Of(offer));
        offer.SetTitle("x");
        EXPECT_EQ(LabelOf(text).Text(), "as built");
    }
    EXPECT_EQ(scene.log.Count("OfferViewModel has no property \"Titel\""), 1u);
    EXPECT_TRUE(scene.log.Contains("TextBinding on Root/A: OfferViewModel has no property \"Titel\""));

    auto& object = scene.root->CreateChild("Pay");
    object.AddComponent<engine::Button>();
    auto& action = object.AddComponent<ButtonActionBinding>();
    action.SetMethodName("buy");
    // Prepare is not called for this binding, and the wrong name is still reported. "buy" differs
    // from the registered "Buy" in its case alone.
    action.SetContext(BindingContext::Of(offer));
    object.GetComponent<engine::Button>()->Click();
    EXPECT_EQ(offer.bought, 0);
    EXPECT_EQ(scene.log.Count("OfferViewModel has no action \"buy\""), 1u);
}

TEST_F(BindingsTest, PropertiesReadByNameIncludeTheViewModelBase) {
    const auto context = BindingContext::Of(offer);
    // ObjectId is not registered by OfferViewModel itself, so finding it shows that lookups also
    // reach the base class. Numbers travel as double, hence the cast.
    EXPECT_EQ(Binding::GetPropertyValue(context, "ObjectId"), BindingValue(static_cast<double>(offer.ObjectId())));
    EXPECT_EQ(Binding::GetPropertyValue(context, "Price"), BindingValue(100.0));
    EXPECT_EQ(Binding::GetPropertyValue(context, "Parent"), BindingValue{}) << "no parent is an absent value";
    // An unknown name and an empty context both give an absent value, the same result as a
    // property without a value. A caller cannot tell these cases apart from the result.
    EXPECT_EQ(Binding::GetPropertyValue(context, "Nothing"), BindingValue{});
    EXPECT_EQ(Binding::GetPropertyValue(BindingContext{}, "Title"), BindingValue{});
}

TEST_F(BindingsTest, DestroyedBindingUnsubscribes) {
    auto& text = Bound<TextBinding>("Text", "Title");
    text.SetContext(BindingContext::Of(offer));
    EXPECT_EQ(offer.PropertyChanged().Count(), 1u);
    text.GetGameObject().Destroy();
    // The subscription ends with Destroy itself; no frame has to pass first.
    EXPECT_TRUE(offer.PropertyChanged().Empty());
    offer.SetTitle("nobody hears this");
}

TEST_F(BindingsTest, BindingOutlivingItsContextNeitherReadsNorCrashes) {
    auto& label = scene.root->CreateChild("Target").AddComponent<engine::Label>();
    // The per-frame kind is used because it reads its context without being asked, in the very
    // next frame, as well as on an announcement.
    auto& binding = Bound<PerFrameBinding>("Binding", "Title");
    binding.SetTarget(&label, "Text");
    {
        // The inner scope ends the view model's life while the binding lives on and has not been
        // told to let go.
        OfferViewModel shortLived;
        shortLived.SetTitle("gone soon");
        binding.SetContext(BindingContext::Of(shortLived));
        EXPECT_EQ(label.Text(), "gone soon");
    }
    // Replaces the last bound value, so a write in the next frame would show.
    label.SetText("left alone");
    scene.Frame();
    EXPECT_EQ(label.Text(), "left alone");
    EXPECT_FALSE(binding.Subscribed());

    // A new object at whatever address is a new context: it gets a subscription of its own.
    OfferViewModel next;
    next.SetTitle("next");
    // `next` may occupy the same memory as the destroyed view model. Comparing addresses alone
    // could mistake it for the old context and skip the subscription.
    binding.SetContext(BindingContext::Of(next));
    EXPECT_TRUE(binding.Subscribed());
    EXPECT_EQ(label.Text(), "next");
}

}  // namespace
}  // namespace fe
