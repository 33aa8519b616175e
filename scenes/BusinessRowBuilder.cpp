#include "scenes/BusinessRowBuilder.h"

#include <cctype>

#include "economy/Generator.h"
#include "economy/OfflineTimer.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEffect.h"
#include "scenes/ExecutionOrder.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"

namespace fe {

using engine::HorizontalAlign;
using engine::RectTransform;

std::string BusinessRowBuilder::ObjectName(const BusinessConfig& config) {
    std::string name;
    bool upper = true;
    for (char c : config.name) {
        if (c == ' ') {
            upper = true;
            continue;
        }
        name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
        upper = false;
    }
    return name;
}

SimpleGeneratorView& BusinessRowBuilder::Build(engine::GameObject& content, const BusinessConfig& config, int row,
                                               BalanceManager& balance, GameManager& game) {
    const float width = 1040.0f;
    auto& object = UiBuilder::Object(content, ObjectName(config),
                                     RectTransform::TopLeft(20, row * (RowHeight + RowSpacing), width, RowHeight));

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
    gen.OverrideSource = std::string(config.icon) + "_enhanced";

    auto& timer = object.AddComponent<OfflineTimer>();
    timer.Id = config.id;

    auto& view = object.AddComponent<SimpleGeneratorView>();
    view.SetExecutionOrder(ControllerOrder);
    view.BalanceManager = &balance;
    view.GameManager = &game;

    UiBuilder::Panel(object, "Card", RectTransform::Stretch(), Palette::Card, 36);

    // Owned: icon (tap to run a cycle), count, milestone bar, progress with income, time, buy button.
    auto& unlocked = UiBuilder::Object(object, "Unlocked", RectTransform::Stretch());
    view.UnlockedContainer = &unlocked;
    auto& tap = UiBuilder::Button(unlocked, "Icon", RectTransform::TopLeft(20, 16, 196, 196), Palette::Paper, "", 0,
                                  Palette::Night);
    object.Keep(tap.OnClick().Connect([&view] { view.Generate(); }));
    auto& animation = UiBuilder::Panel(tap.GetGameObject(), "Animation", RectTransform::Stretch(), engine::Color::White());
    animation.SetPicture(std::string(config.icon));
    animation.SetPreserveAspect(true);
    animation.SetRaycastTarget(false);
    view.IconAnimation = &animation.GetGameObject();
    auto& placeholder = UiBuilder::Panel(tap.GetGameObject(), "Placeholder", RectTransform::Stretch(), engine::Color::White());
    placeholder.SetRaycastTarget(false);
    placeholder.GetGameObject().SetActive(false);
    view.PlaceholderIcon = &placeholder.GetGameObject();
    auto& fx = UiBuilder::Object(tap.GetGameObject(), "AutoFX", RectTransform::Stretch());
    auto& particles = fx.AddComponent<engine::ParticleEffect>();
    particles.SetLoop(true);
    particles.SetColor(Palette::Sun);
    particles.Play();
    fx.SetActive(false);
    view.AutoGenerateParticleFX = &fx;

    auto& badge = UiBuilder::Panel(unlocked, "CountBadge", RectTransform::TopLeft(60, 190, 116, 44), Palette::Night, 22);
    view.CountView = &UiBuilder::Text(badge.GetGameObject(), "Count", RectTransform::Stretch(), "0", 30, Palette::Paper);
    auto& levelBg = UiBuilder::Panel(unlocked, "LevelBar", RectTransform::TopLeft(236, 18, 520, 14), Palette::Paper, 7);
    auto& levelFill = UiBuilder::Panel(levelBg.GetGameObject(), "Fill", RectTransform::Stretch(), Palette::TramGreen, 7);
    levelFill.SetFillMethod(engine::FillMethod::Horizontal);
    levelFill.SetFillAmount(0);
    view.LevelProgressBar = &levelFill;
    UiBuilder::Text(unlocked, "Name", RectTransform::TopLeft(776, 6, 244, 40), std::string(config.name), 30,
                    Palette::Road, HorizontalAlign::Right);

    auto& progressBg = UiBuilder::Panel(unlocked, "Progress", RectTransform::TopLeft(236, 48, 600, 84), Palette::Road, 42);
    view.ProgressBGImage = &progressBg;
    auto& progressFill = UiBuilder::Panel(progressBg.GetGameObject(), "Fill", RectTransform::Stretch(), Palette::TramGreen, 42);
    progressFill.SetFillMethod(engine::FillMethod::Horizontal);
    progressFill.SetFillAmount(0);
    view.ProgressBar = &progressFill;
    view.GeneratorAmmountNumber = &UiBuilder::Text(progressBg.GetGameObject(), "IncomeNumber",
                                                   RectTransform::TopLeft(0, 4, 600, 46), "", 40, Palette::Paper);
    view.GeneratorAmmountWord = &UiBuilder::Text(progressBg.GetGameObject(), "IncomeWord",
                                                 RectTransform::TopLeft(0, 48, 600, 32), "", 24, Palette::Sun);
    auto& timeBg = UiBuilder::Panel(unlocked, "Time", RectTransform::TopLeft(852, 48, 168, 84), Palette::Paper, 24);
    view.GeneratorTimeView = &UiBuilder::Text(timeBg.GetGameObject(), "Label", RectTransform::Stretch(), "00:00:00", 30,
                                              Palette::Night);

    auto& buy = UiBuilder::Button(unlocked, "BuyButton", RectTransform::TopLeft(236, 148, 784, 84), Palette::Sun, "", 0,
                                  Palette::Night);
    object.Keep(buy.OnClick().Connect([&view] { view.BuyGenerator(); }));
    view.BuyButton = &buy;
    view.MultiplierText = &UiBuilder::Text(buy.GetGameObject(), "Multiplier", RectTransform::TopLeft(20, 0, 160, 84),
                                           "1", 34, Palette::Night, HorizontalAlign::Left);
    view.MultiplierButtonCostNumber = &UiBuilder::Text(buy.GetGameObject(), "CostNumber",
                                                       RectTransform::TopLeft(180, 0, 360, 84), "", 38, Palette::Night,
                                                       HorizontalAlign::Right);
    view.MultiplierButtonCostWord = &UiBuilder::Text(buy.GetGameObject(), "CostWord",
                                                     RectTransform::TopLeft(556, 0, 210, 84), "", 26, Palette::Road,
                                                     HorizontalAlign::Left);

    // Not owned yet: the unlock button with the first unit's price and the business's name.
    auto& locked = UiBuilder::Object(object, "Locked", RectTransform::Stretch());
    locked.SetActive(false);
    view.LockedContainer = &locked;
    auto& lockedIcon = UiBuilder::Panel(locked, "Icon", RectTransform::TopLeft(20, 16, 196, 196), Palette::Muted, 36);
    lockedIcon.SetPicture(std::string(config.icon));
    lockedIcon.SetPreserveAspect(true);
    auto& unlock = UiBuilder::Button(locked, "UnlockButton", RectTransform::TopLeft(236, 40, 784, 170), Palette::Road,
                                     "", 0, Palette::Paper);
    object.Keep(unlock.OnClick().Connect([&view] { view.Unlock(); }));
    view.UnlockButton = &unlock;
    view.LockedPriceWord = &UiBuilder::Text(unlock.GetGameObject(), "Name", RectTransform::TopLeft(0, 14, 784, 60),
                                            std::string(config.name), 44, Palette::Paper);
    view.LockedPriceNumber = &UiBuilder::Text(unlock.GetGameObject(), "Price", RectTransform::TopLeft(0, 84, 784, 66), "",
                                              40, Palette::Sun);

    // Must be researched for coins first.
    auto& research = UiBuilder::Object(object, "Research", RectTransform::Stretch());
    research.SetActive(false);
    view.ResearchContainer = &research;
    auto& researchIcon = UiBuilder::Panel(research, "Icon", RectTransform::TopLeft(20, 16, 196, 196), Palette::Muted, 36);
    researchIcon.SetPicture(std::string(config.icon));
    researchIcon.SetPreserveAspect(true);
    auto& researchButton = UiBuilder::Button(research, "ResearchButton", RectTransform::TopLeft(236, 40, 784, 170),
                                             Palette::Sky, "", 0, Palette::Paper);
    object.Keep(researchButton.OnClick().Connect([&view] { view.Research(); }));
    view.ResearchButton = &researchButton;
    UiBuilder::Text(researchButton.GetGameObject(), "Title", RectTransform::TopLeft(0, 14, 784, 60),
                    "Research " + std::string(config.name), 42, Palette::Paper);
    UiBuilder::Text(researchButton.GetGameObject(), "Price", RectTransform::TopLeft(0, 84, 784, 66),
                    std::to_string(config.coinPrice) + " coins", 40, Palette::Sun);

    auto& transition = object.AddComponent<engine::ParticleEffect>();
    transition.SetColor(Palette::Sun);
    view.TransitionFX = &transition;
    return view;
}

}  // namespace fe
