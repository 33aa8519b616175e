/*
 * Builds a business's row in two passes over one object tree. Wire creates the objects and
 * components, fills the model from the config, gives the view pointers to the parts it drives and
 * connects the taps to the view's methods. Layout then sets rectangles, colours and pictures on
 * that tree, reaching parts through the view's pointers or, where the view holds none, by child
 * name. Build runs both in that order, since Layout dereferences what Wire made. The child names
 * and view fields are therefore a contract between the passes: renaming a child means changing
 * both.
 */
#include "scenes/BusinessRowBuilder.h"

#include <cctype>

#include "economy/Generator.h"
#include "economy/OfflineTimer.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEffect.h"
#include "scenes/EnhancementCatalog.h"
#include "scenes/ExecutionOrder.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

namespace {

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlign;
using engine::RectTransform;

// Returns the component, not the object; callers go through GetGameObject to nest children under
// it or switch it.
engine::Image& AddImage(GameObject& parent, std::string name) {
    return parent.CreateChild(std::move(name)).AddComponent<engine::Image>();
}

engine::Label& AddLabel(GameObject& parent, std::string name, std::string text) {
    return parent.CreateChild(std::move(name)).AddComponent<engine::Label>(std::move(text));
}

// The image comes first and the button joins it on the same object, because Paint later looks for
// an Image on that object to colour it.
engine::Button& AddButton(GameObject& parent, std::string name) {
    auto& object = AddImage(parent, std::move(name)).GetGameObject();
    return object.AddComponent<engine::Button>();
}

// The looks of a wired object, found by its path below the row.
GameObject& At(GameObject& row, std::string_view path) { return *row.Find(path); }

// Needs an Image on the object: the component lookup is dereferenced unchecked. It sets the corner
// radius on each call, so leaving the argument out gives square corners rather than keeping an
// earlier radius.
void Paint(GameObject& object, const RectTransform& rect, Color color, float cornerRadius = 0.0f) {
    object.Rect() = rect;
    auto& image = *object.GetComponent<engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
}

// Buttons share one corner radius.
void PaintButton(GameObject& object, const RectTransform& rect, Color color) { Paint(object, rect, color, 24.0f); }

// The counterpart of Paint for labels, with the same precondition: the object must already carry a
// Label. Vertical alignment is fixed to the middle, so a text's height in its parent is tuned
// through the rectangle alone.
void Style(GameObject& object, const RectTransform& rect, float fontSize, Color color,
           HorizontalAlign align = HorizontalAlign::Center) {
    object.Rect() = rect;
    auto& label = *object.GetComponent<engine::Label>();
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(align, engine::VerticalAlign::Middle);
}

// The picture of a locked or unresearched business, behind its button.
void Portrait(GameObject& panel, const BusinessConfig& config) {
    // The rectangle equals that of the owned panel's icon, so the picture keeps its place when the
    // panels switch. A new Icon child is created per call, so a second Layout of the same row
    // would add another.
    auto& icon = UiBuilder::Panel(panel, "Icon", RectTransform::TopLeft(20, 16, 196, 196), Palette::Muted, 36);
    icon.SetPicture(std::string(config.icon));
    icon.SetPreserveAspect(true);
    icon.GetGameObject().SetAsFirstSibling();
}

}  // namespace

// Drops the spaces and raises the letter after each, leaving other characters as they are: "city
// night bus" becomes "CityNightBus". The flag starts true so the first letter is raised too, and
// several spaces in a row count as one.
std::string BusinessRowBuilder::ObjectName(const BusinessConfig& config) {
    std::string name;
    bool upper = true;
    for (char c : config.name) {
        if (c == ' ') {
            upper = true;
            continue;
        }
        // The cast to unsigned char is required: toupper is undefined for negative values, which a
        // plain char can hold for non-ASCII bytes.
        name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
        upper = false;
    }
    return name;
}

SimpleGeneratorView& BusinessRowBuilder::Build(GameObject& content, const BusinessConfig& config, int row,
                                               BalanceManager& balance, GameManager& game) {
    auto& view = Wire(content, config, balance, game);
    Layout(view, config, row);
    return view;
}

// Leaves the row with Unlocked active and Locked and Research inactive. Balance and game are
// stored as pointers, so both must outlive the row's use of them.
SimpleGeneratorView& BusinessRowBuilder::Wire(GameObject& content, const BusinessConfig& config,
                                              BalanceManager& balance, GameManager& game) {
    auto& object = content.CreateChild(ObjectName(config));

    auto& gen = object.AddComponent<Generator>();
    gen.Id = config.id;
    gen.Name = std::string(config.name);
    gen.BaseCost = config.baseCost;
    gen.IncrementFactor = config.incrementFactor;
    gen.BaseGeneration = config.baseGeneration;
    gen.TimeToGenerate = config.timeToGenerate;
    gen.CoinPrice = config.coinPrice;
    gen.IsDependent = config.isDependent;
    gen.RequiredOwnedGenerator = config.requiredOwnedGenerator;
    const auto& look = EnhancementCatalog::Look();
    // The enhanced icon's name is the base icon's name plus the shared suffix, so an icon "bus"
    // gives "bus_enhanced". EnhancementCatalog::Check tests that each such picture exists.
    gen.OverrideSource = std::string(config.icon) + std::string(look.iconSuffix);
    // PriceOf answers 0 for an id outside the price table, so a business added without a price
    // gets no error here.
    gen.EnhancePrice = EnhancementCatalog::PriceOf(config.id);

    auto& timer = object.AddComponent<OfflineTimer>();
    // The timer carries the same id as the generator beside it; the two must stay equal to refer
    // to one business.
    timer.Id = config.id;

    auto& view = object.AddComponent<SimpleGeneratorView>();
    view.SetExecutionOrder(ControllerOrder);
    view.BalanceManager = &balance;
    view.GameManager = &game;

    // Owned: icon (tap to run a cycle), count, milestone bar, progress with income, time, buy button.
    auto& unlocked = object.CreateChild("Unlocked");
    view.UnlockedContainer = &unlocked;
    auto& tap = AddButton(unlocked, "Icon");
    // The handlers capture the view by reference, so the view must stay at its address while they
    // are connected. Each connection is handed to the row object, which also holds the view.
    object.Keep(tap.OnClick().Connect([&view] { view.Generate(); }));
    // The pictures over the icon let the tap through to it.
    auto& animation = AddImage(tap.GetGameObject(), "Animation");
    animation.SetRaycastTarget(false);
    view.IconAnimation = &animation.GetGameObject();
    auto& placeholder = AddImage(tap.GetGameObject(), "Placeholder");
    placeholder.SetRaycastTarget(false);
    placeholder.GetGameObject().SetActive(false);
    view.PlaceholderIcon = &placeholder.GetGameObject();
    auto& fx = tap.GetGameObject().CreateChild("AutoFX");
    auto& particles = fx.AddComponent<engine::ParticleEffect>();
    // The effect is set looping and started before its object is switched off. The view gets the
    // object rather than the component, so the effect is shown or hidden by activating that
    // object.
    particles.SetLoop(true);
    particles.Play();
    fx.SetActive(false);
    view.AutoGenerateParticleFX = &fx;

    auto& badge = AddImage(unlocked, "CountBadge");
    view.CountView = &AddLabel(badge.GetGameObject(), "Count", "0");
    auto& levelBar = AddImage(unlocked, "LevelBar");
    auto& levelFill = AddImage(levelBar.GetGameObject(), "Fill");
    // The fill image covers its bar and is cut horizontally by the fill amount, a share from 0 to
    // 1; starting at 0 shows an empty bar until the view sets it. The production bar below works
    // alike.
    levelFill.SetFillMethod(engine::FillMethod::Horizontal);
    levelFill.SetFillAmount(0);
    view.LevelProgressBar = &levelFill;
    // The view gets no pointer to this label, as its text does not change after wiring; Layout
    // finds it under the name "Name".
    AddLabel(unlocked, "Name", std::string(config.name));

    auto& progress = AddImage(unlocked, "Progress");
    view.ProgressBGImage = &progress;
    auto& progressFill = AddImage(progress.GetGameObject(), "Fill");
    progressFill.SetFillMethod(engine::FillMethod::Horizontal);
    progressFill.SetFillAmount(0);
    view.ProgressBar = &progressFill;
    view.GeneratorAmmountNumber = &AddLabel(progress.GetGameObject(), "IncomeNumber", "");
    view.GeneratorAmmountWord = &AddLabel(progress.GetGameObject(), "IncomeWord", "");
    auto& time = AddImage(unlocked, "Time");
    view.GeneratorTimeView = &AddLabel(time.GetGameObject(), "Label", "00:00:00");

    auto& buy = AddButton(unlocked, "BuyButton");
    object.Keep(buy.OnClick().Connect([&view] { view.BuyGenerator(); }));
    view.BuyButton = &buy;
    view.MultiplierText = &AddLabel(buy.GetGameObject(), "Multiplier", "1");
    view.MultiplierButtonCostNumber = &AddLabel(buy.GetGameObject(), "CostNumber", "");
    view.MultiplierButtonCostWord = &AddLabel(buy.GetGameObject(), "CostWord", "");

    // Not owned yet: the unlock button with the first unit's price and the business's name.
    auto& locked = object.CreateChild("Locked");
    locked.SetActive(false);
    view.LockedContainer = &locked;
    auto& unlock = AddButton(locked, "UnlockButton");
    object.Keep(unlock.OnClick().Connect([&view] { view.Unlock(); }));
    view.UnlockButton = &unlock;
    view.LockedPriceWord = &AddLabel(unlock.GetGameObject(), "Name", std::string(config.name));
    view.LockedPriceNumber = &AddLabel(unlock.GetGameObject(), "Price", "");

    // Must be researched for coins first.
    auto& research = object.CreateChild("Research");
    research.SetActive(false);
    view.ResearchContainer = &research;
    auto& researchButton = AddButton(research, "ResearchButton");
    object.Keep(researchButton.OnClick().Connect([&view] { view.Research(); }));
    view.ResearchButton = &researchButton;
    AddLabel(researchButton.GetGameObject(), "Title", "Research " + std::string(config.name));
    // The research price is written once from the config, so 25 gives "25 coins". The unlock price
    // above starts empty instead and is reached through the view.
    AddLabel(researchButton.GetGameObject(), "Price", std::to_string(config.coinPrice) + " coins");

    // Enhancement: the button that offers it, and the look it brings.
    auto& enhance = AddButton(unlocked, "EnhanceButton");
    object.Keep(enhance.OnClick().Connect([&view] { view.ShowEnhanceConfirm(); }));
    view.EnhanceButton = &enhance.GetGameObject();
    view.BaseSprite = std::string(config.icon);
    // Taken from the generator rather than built again, so the model and the view cannot name
    // different enhanced pictures.
    view.EnhancedIconSprite = gen.OverrideSource;
    view.EnhancedBuySprite = std::string(look.buySprite);
    view.EnhancedBuySpritePressed = std::string(look.buySpritePressed);
    view.EnhancedProgressBG = std::string(look.progressBG);
    view.EnhancedProgressFill = std::string(look.progressFill);
    view.BuyBaseColor = look.buyBaseColor;
    view.MoneyTextColor = look.moneyTextColor;
    view.ProgressTextColor = look.progressTextColor;
    auto& band = AddImage(unlocked, "GoldBand");
    band.SetRaycastTarget(false);
    auto& sparkle = AddImage(unlocked, "Sparkle");
    sparkle.SetRaycastTarget(false);
    // Objects that belong to the enhanced look are collected here. A further decoration has to
    // join this list for the view to reach it, and should let taps through as these two do.
    view.ToEnableOnEnhance = {&band.GetGameObject(), &sparkle.GetGameObject()};

    // Sits on the row itself, not in one of the three panels, so switching a panel off does not
    // take the effect with it.
    view.TransitionFX = &object.AddComponent<engine::ParticleEffect>();
    return view;
}

// Expects a view fresh from Wire and is meant to run once per row, since it adds the card, the
// star and the portraits as new children.
void BusinessRowBuilder::Layout(SimpleGeneratorView& view, const BusinessConfig& config, int row) {
    auto& object = view.GetGameObject();
    // Rows are placed 250 + 20 = 270 units apart: row 0 starts at 0, row 3 at 810. The width of
    // 1040 leaves the contents a right edge at 1020, with the same margin of 20 as on the left.
    object.Rect() = RectTransform::TopLeft(20, row * (RowHeight + RowSpacing), 1040, RowHeight);
    // The card is created after the panels, so it has to be moved to the front of the child list
    // to lie behind them.
    UiBuilder::Panel(object, "Card", RectTransform::Stretch(), Palette::Card, 36).GetGameObject().SetAsFirstSibling();

    auto& unlocked = *view.UnlockedContainer;
    // The panel fills the row, so the rectangles of its direct children are measured from the
    // row's own top left corner.
    unlocked.Rect() = RectTransform::Stretch();
    auto& icon = At(unlocked, "Icon");
    PaintButton(icon, RectTransform::TopLeft(20, 16, 196, 196), Palette::Paper);
    Paint(*view.IconAnimation, RectTransform::Stretch(), Color::White());
    view.IconAnimation->GetComponent<engine::Image>()->SetPicture(std::string(config.icon));
    view.IconAnimation->GetComponent<engine::Image>()->SetPreserveAspect(true);
    Paint(*view.PlaceholderIcon, RectTransform::Stretch(), Color::White());
    view.AutoGenerateParticleFX->Rect() = RectTransform::Stretch();
    view.AutoGenerateParticleFX->GetComponent<engine::ParticleEffect>()->SetColor(Palette::Sun);

    // The badge straddles the icon's lower edge, from 190 to 234 against the icon's end at 212,
    // and shares its centre: 60 + 58 = 20 + 98 = 118. A radius of half the height gives it round
    // ends.
    Paint(At(unlocked, "CountBadge"), RectTransform::TopLeft(60, 190, 116, 44), Palette::Night, 22);
    Style(view.CountView->GetGameObject(), RectTransform::Stretch(), 30, Palette::Paper);
    Paint(At(unlocked, "LevelBar"), RectTransform::TopLeft(236, 18, 520, 14), Palette::Paper, 7);
    Paint(view.LevelProgressBar->GetGameObject(), RectTransform::Stretch(), Palette::TramGreen, 7);
    Style(At(unlocked, "Name"), RectTransform::TopLeft(776, 6, 244, 40), 30, Palette::Road, HorizontalAlign::Right);

    // Bar and time box share a line: the bar ends at 236 + 600 = 836, the box starts at 852 and
    // ends at 1020, level with the buy button below.
    Paint(view.ProgressBGImage->GetGameObject(), RectTransform::TopLeft(236, 48, 600, 84), Palette::Road, 42);
    Paint(view.ProgressBar->GetGameObject(), RectTransform::Stretch(), Palette::TramGreen, 42);
    Style(view.GeneratorAmmountNumber->GetGameObject(), RectTransform::TopLeft(0, 4, 600, 46), 40, Palette::Paper);
    Style(view.GeneratorAmmountWord->GetGameObject(), RectTransform::TopLeft(0, 48, 600, 32), 24, Palette::Sun);
    Paint(At(unlocked, "Time"), RectTransform::TopLeft(852, 48, 168, 84), Palette::Paper, 24);
    Style(view.GeneratorTimeView->GetGameObject(), RectTransform::Stretch(), 30, Palette::Night);

    PaintButton(view.BuyButton->GetGameObject(), RectTransform::TopLeft(236, 148, 784, 84), Palette::Sun);
    Style(view.MultiplierText->GetGameObject(), RectTransform::TopLeft(20, 0, 160, 84), 34, Palette::Night,
          HorizontalAlign::Left);
    // The cost number is right-aligned and ends at 180 + 360 = 540, while its word is left-aligned
    // from 556, so the two read as one amount with a fixed gap however long the number is.
    Style(view.MultiplierButtonCostNumber->GetGameObject(), RectTransform::TopLeft(180, 0, 360, 84), 38, Palette::Night,
          HorizontalAlign::Right);
    Style(view.MultiplierButtonCostWord->GetGameObject(), RectTransform::TopLeft(556, 0, 210, 84), 26, Palette::Road,
          HorizontalAlign::Left);

    const auto& look = EnhancementCatalog::Look();
    auto& enhance = *view.EnhanceButton;
    Paint(enhance, RectTransform::TopLeft(156, 8, 68, 68), Palette::Night, 34);
    auto& star = UiBuilder::Panel(enhance, "Star", RectTransform::TopLeft(10, 10, 48, 48), Color::White());
    star.SetPicture("ui_star");
    // The star covers most of the button, so it must let taps through to it.
    star.SetRaycastTarget(false);
    // Ten units high from the row's top edge, the band ends above the level bar, which starts at
    // 18.
    Paint(At(unlocked, "GoldBand"), RectTransform::TopLeft(236, 0, 784, 10), look.frameColor, 5);
    Paint(At(unlocked, "Sparkle"), RectTransform::TopLeft(150, 146, 76, 76), Color::White());
    At(unlocked, "Sparkle").GetComponent<engine::Image>()->SetPicture(std::string(look.sparkle));

    view.LockedContainer->Rect() = RectTransform::Stretch();
    Portrait(*view.LockedContainer, config);
    // Starts at 236, clear of the portrait that ends at 20 + 196 = 216. The research button uses
    // the same rectangle, so the row keeps its shape between the two states.
    PaintButton(view.UnlockButton->GetGameObject(), RectTransform::TopLeft(236, 40, 784, 170), Palette::Road);
    Style(view.LockedPriceWord->GetGameObject(), RectTransform::TopLeft(0, 14, 784, 60), 44, Palette::Paper);
    Style(view.LockedPriceNumber->GetGameObject(), RectTransform::TopLeft(0, 84, 784, 66), 40, Palette::Sun);

    view.ResearchContainer->Rect() = RectTransform::Stretch();
    Portrait(*view.ResearchContainer, config);
    auto& researchButton = view.ResearchButton->GetGameObject();
    PaintButton(researchButton, RectTransform::TopLeft(236, 40, 784, 170), Palette::Sky);
    Style(At(researchButton, "Title"), RectTransform::TopLeft(0, 14, 784, 60), 42, Palette::Paper);
    Style(At(researchButton, "Price"), RectTransform::TopLeft(0, 84, 784, 66), 40, Palette::Sun);

    view.TransitionFX->SetColor(Palette::Sun);
}

}  // namespace fe
