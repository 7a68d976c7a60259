#include "ui/framework/HomeUIAnimation.h"

#include "ui/framework/SlideAnimation.h"

namespace lantern {

void HomeUIAnimation::PlayAnimIn(std::function<void()> onComplete) {
    PlaySlides(*this,
               {
                   {HideButton, {-160, -100}, SlideAxis::Y, 340},
                   {SeekButton, {160, -100}, SlideAxis::Y, 340},
                   {SettingButton, {76, 100}, SlideAxis::Y, -118.9f},
                   {CoinBox, {-97, 100}, SlideAxis::Y, -124.8f},
                   {LevelText, {0, 100}, SlideAxis::Y, -219},
                   {SkinButton, {100, -336.5f}, SlideAxis::X, -93},
               },
               true, std::move(onComplete));
}

void HomeUIAnimation::PlayAnimOut(std::function<void()> onComplete) {
    PlaySlides(*this,
               {
                   {HideButton, {}, SlideAxis::Y, -100},
                   {SeekButton, {}, SlideAxis::Y, -100},
                   {SettingButton, {}, SlideAxis::Y, 100},
                   {CoinBox, {}, SlideAxis::Y, 100},
                   {LevelText, {}, SlideAxis::Y, 100},
                   {SkinButton, {}, SlideAxis::X, 100},
               },
               false, std::move(onComplete));
}

void HomeUIAnimation::Describe(TypeBuilder<HomeUIAnimation>& type) {
    type.Name("HomeUIAnimation")
        .Base<BaseUIComp>()
        .Field("HideButton", &HomeUIAnimation::HideButton)
        .Field("SeekButton", &HomeUIAnimation::SeekButton)
        .Field("SettingButton", &HomeUIAnimation::SettingButton)
        .Field("CoinBox", &HomeUIAnimation::CoinBox)
        .Field("LevelText", &HomeUIAnimation::LevelText)
        .Field("SkinButton", &HomeUIAnimation::SkinButton);
}

} // namespace lantern
