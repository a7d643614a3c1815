#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A coin display. It refreshes when it is created, on every coin change while it is enabled,
// and each time it is shown again, so a panel reopened after a purchase elsewhere is current.
class CurrencyUi : public engine::Component {
public:
    engine::Ref<engine::Text> _coinsText;
    bool _updatedOnce = false;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Refresh(const std::string& key);

private:
    std::string CoinKey() const;
    engine::EventToken token_;
};
