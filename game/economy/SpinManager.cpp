/*
 * Runs the free-spin wait and the buttons around the prize wheel. A free spin is due when either
 * the stored flag is set or the time since lastFreeSpinUsed has reached TimeToOpen. Start loads or
 * seeds both values, Update counts down while the free button is hidden, and UseFreeSpin uses up
 * both before starting the wheel. The last spin time is kept in the store as text and in
 * lastFreeSpinUsed as ticks, so a change must be written to both.
 */
#include "game/economy/SpinManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceClock.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/economy/SpinWheel.h"

using engine::DeviceClock;
using engine::KeyValueStore;
using engine::Log;

namespace {
// An empty reference is skipped here and in SetText, so a scene may leave out some of the widgets.
void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* x = t.Get()) x->text = s;
}
} // namespace

// Drops fractions and treats negative input as zero: 3725 seconds gives "1h 02m 05s".
std::string SpinManager::FormatCountdown(double seconds) {
    const long long s = std::max(0LL, static_cast<long long>(seconds));
    return fmt::format("{}h {:02}m {:02}s", s / 3600, (s % 3600) / 60, s % 60);
}

void SpinManager::Start() {
    KeyValueStore& store = KeyValueStore::Main();
    const uint64_t now = DeviceClock::NowTicks();
    if (!store.HasKey("lastFreeSpinUsed")) store.SetString("lastFreeSpinUsed", DeviceClock::FormatTicks(now));
    // On a first run the flag makes a spin due at once, even though the wait was seeded with the
    // current time just above.
    if (!store.HasKey("hasFreeSpin")) store.SetInt("hasFreeSpin", 1);
    const std::string stored = store.GetString("lastFreeSpinUsed", DeviceClock::FormatTicks(now));
    if (auto ticks = DeviceClock::ParseTicks(stored)) {
        lastFreeSpinUsed = *ticks;
    } else {
        Log::Error("Stored \"lastFreeSpinUsed\" is not a tick count ('" + stored + "'); the free-spin timer starts now");
        lastFreeSpinUsed = now;
        store.SetString("lastFreeSpinUsed", DeviceClock::FormatTicks(now));
    }
    store.Save();
    if (HasFreeSpin()) {
        ShowReady();
    } else {
        if (engine::Component* a = TimeAnimator.Get()) a->SetEnabled(false);
        Show(Exclamatory_Mark, false);
    }
    ShowSpinButtons(HasFreeSpin());
}

// The free and the paid spin sit at one place: only one of them is ever shown, so a tap meant
// for a due free spin cannot land on the paid one.
void SpinManager::ShowSpinButtons(bool freeSpinDue) {
    Show(FreeSpinBtn, freeSpinDue);
    Show(SpinBtn, !freeSpinDue);
    Show(AdSpinBtn, !freeSpinDue);
}

void SpinManager::ShowReady() {
    Show(Exclamatory_Mark, true);
    if (engine::Text* t = MainTimeTxt.Get()) t->color = engine::Color{0, 1, 0, 1};
    if (engine::Component* a = TimeAnimator.Get()) a->SetEnabled(true);
    SetText(MainTimeTxt, "SPIN NOW !");
}

double SpinManager::RemainingSeconds() {
    const uint64_t now = DeviceClock::NowTicks();
    double elapsed = DeviceClock::SecondsBetweenTicks(lastFreeSpinUsed, now);
    if (elapsed < 0) {
        // The clock went back past the last free spin: restart the wait from the new time
        // rather than paying out, or showing a wait longer than the interval.
        Log::Info("The device clock is behind the last free spin; the free-spin timer restarts");
        lastFreeSpinUsed = now;
        KeyValueStore::Main().SetString("lastFreeSpinUsed", DeviceClock::FormatTicks(now));
        elapsed = 0;
    }
    // TimeToOpen is in milliseconds: at 3600000 with 600 seconds elapsed, 3000 remain. The inner
    // max keeps the upper bound from falling below zero, which std::clamp does not allow.
    return std::clamp(TimeToOpen / 1000.0 - elapsed, 0.0, std::max(TimeToOpen / 1000.0, 0.0));
}

bool SpinManager::HasFreeSpin() {
    // The flag is tested first, so a spin granted by an ad is due whatever the timer says.
    if (KeyValueStore::Main().GetInt("hasFreeSpin", 0) > 0) return true;
    if (RemainingSeconds() <= 0) {
        // This query also writes to the labels when the wait is over, so callers run ShowReady
        // after it to put the ready text in place.
        SetText(timeText, "00:00:00");
        SetText(MainTimeTxt, "00:00:00");
        return true;
    }
    return false;
}

void SpinManager::Update() {
    engine::GameObject* free = FreeSpinBtn.Get();
    // Once the free button is up there is nothing to count; the countdown resumes when UseFreeSpin
    // hides it.
    if (free && free->activeSelf()) return;
    // Rounding up keeps the label at one second until the wait is really over. The tiny
    // subtraction stops floating-point noise from adding a second: 5.0000000001 shows as 5, not 6.
    const std::string text = FormatCountdown(std::ceil(RemainingSeconds() - 1e-9));
    SetText(timeText, text);
    SetText(MainTimeTxt, text);
    // Comes after the countdown text is written, so the ready text is the one that stays on the
    // main label.
    if (HasFreeSpin()) {
        ShowReady();
        ShowSpinButtons(true);
    }
}

void SpinManager::Click() {
    if (engine::AudioSource* as = _As.Get()) as->Play();
}

void SpinManager::UseFreeSpin() {
    SpinWheel* wheel = _spinWheel.Get();
    if (!wheel || wheel->spinning || !wheel->CanDraw()) {
        // Kept for later: a free spin is only used by a spin that happens.
        Log::Info("The wheel cannot spin now; the free spin is kept");
        return;
    }
    Show(Exclamatory_Mark, false);
    Click();
    // The wait restarts from this moment even when the spin came from the flag and the old wait
    // was still running.
    lastFreeSpinUsed = DeviceClock::NowTicks();
    KeyValueStore& store = KeyValueStore::Main();
    store.SetString("lastFreeSpinUsed", DeviceClock::FormatTicks(lastFreeSpinUsed));
    ShowSpinButtons(false);
    if (engine::Text* t = MainTimeTxt.Get()) t->color = engine::Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    if (engine::Component* a = TimeAnimator.Get()) a->SetEnabled(false);
    // The flag has to be cleared as well as the time reset: if it stayed at 1, the next Update
    // would offer the free spin again.
    store.SetInt("hasFreeSpin", 0);
    // The spin saves the used free spin together with the prize it draws.
    wheel->Spin(0);
}

// Leaves the free-spin time and flag alone, so this spin does not restart the wait.
void SpinManager::UsePaidSpin() {
    Click();
    if (SpinWheel* wheel = _spinWheel.Get()) wheel->Spin(1);
}

void SpinManager::OpenSpinPanel() {
    Click();
    Show(_spinPanel, true);
    isSpinPanelOpened = true;
}

void SpinManager::CloseSpinPanel() {
    Click();
    Show(_spinPanel, false);
    // Update does not look at this flag, so the countdown does not depend on the panel being open.
    isSpinPanelOpened = false;
}
