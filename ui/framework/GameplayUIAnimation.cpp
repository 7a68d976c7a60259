#include "ui/framework/GameplayUIAnimation.h"

#include "ui/framework/SlideAnimation.h"

namespace lantern {

void GameplayUIAnimation::PlayAnimIn(std::function<void()> onComplete) {
    PlaySlides(*this,
               {
                   {SettingButton, {76, 100}, SlideAxis::Y, -118.9f},
                   {CountDownText, {0, 100}, SlideAxis::Y, -116},
                   {CoinBox, {-97, 100}, SlideAxis::Y, -124.8f},
                   {Dots, {0, 100}, SlideAxis::Y, -148.2f},
               },
               true, std::move(onComplete));
}

void GameplayUIAnimation::PlayAnimOut(std::function<void()> onComplete) {
    PlaySlides(*this,
               {
                   {SettingButton, {}, SlideAxis::Y, 100},
                   {CountDownText, {}, SlideAxis::Y, 100},
                   {CoinBox, {}, SlideAxis::Y, 100},
                   {Dots, {}, SlideAxis::Y, 100},
               },
               false, std::move(onComplete));
}

void GameplayUIAnimation::Describe(TypeBuilder<GameplayUIAnimation>& type) {
    type.Name("GameplayUIAnimation")
        .Base<BaseUIComp>()
        .Field("SettingButton", &GameplayUIAnimation::SettingButton)
        .Field("CountDownText", &GameplayUIAnimation::CountDownText)
        .Field("CoinBox", &GameplayUIAnimation::CoinBox)
        .Field("Dots", &GameplayUIAnimation::Dots);
}

} // namespace lantern
