#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class Fielder;

// The field placings. A preset lists one place per fielder, in the order of _fielders. The player's
// bowling controls step through the presets; the scoring engine picks one at random at each change
// of over while the computer bowls. Pace and spin have their own presets, swapped in when the
// bowler changes, and every place mirrors across the pitch for a left-handed striker.
class FieldingManager : public engine::Component {
public:
    struct Field {
        std::string PresetName;
        // Scene objects, one per fielder; placed by the manager from `places`.
        std::vector<engine::GameObject*> fieldingPos;
        // Where each place is for a right-handed striker (field frame, metres).
        std::vector<engine::Vec3> places;
    };

    std::vector<Field> _fieldingPresets;
    std::vector<Fielder*> _fielders;
    engine::Text* _fieldingNameText = nullptr;
    int i = 0;

    // The presets for each kind of bowling; the active set is copied into _fieldingPresets.
    std::vector<Field> pacePresets;
    std::vector<Field> spinPresets;
    // Asked at each new delivery: is a spinner bowling, does the striker bat left-handed.
    bool (*spinBowling)() = nullptr;
    bool (*leftHandedStriker)() = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void SetFielding(int FieldType);
    void NextFielding();
    void PreFielding();

    // Seconds a live ball may lie outside every fielder's range before the nearest one is sent.
    float unchasedLimit = 1.5f;

private:
    void PlacePositions(Field& field);
    void OnNewBall();
    engine::EventToken newBall_, fieldChosen_;
    bool spin_ = false;
    bool leftHanded_ = false;
    float unchased_ = 0;
};
