// A hint shown on the first few runs only: it counts the runs that showed it
// in the settings store under its own key and removes itself once it has been
// shown maxCont times. Its children stay hidden until it decides to show.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class DestroyOnCount : public engine::Component {
public:
    static constexpr float kSaveDelay = 0.5f;  // seconds; a run that ends sooner does not count

    std::string id;   // the settings-store key of this hint
    int maxCont = 1;  // runs it is shown on
    int cont = 0;     // runs shown so far

    void Awake() override;
    void Start() override;

private:
    engine::Routine SaveDelay();
    bool _spent = false;
};

}  // namespace game
