/*
 * Makes the game controller and fills in the tables and templates it works with. The two Assign
 * helpers write several fields at once, and the rest are set one by one from the functions that
 * build each popup or panel.
 */
#include "content/ControllerTemplate.h"

#include "content/AccesoryTemplates.h"
#include "content/EconomyTemplates.h"
#include "content/ProgressionTemplates.h"
#include "content/Town.h"
#include "content/ToyTemplates.h"
#include "content/TrashTemplates.h"
#include "content/ui/MessagePopups.h"
#include "content/ui/ShellTemplates.h"
#include "game/core/GameController.h"

namespace content {

// The component has to be added first, as all that follows writes into it. The accessory popups
// are stored as templates, so none of their objects exist until they are instantiated.
engine::Template GameControllerTemplate() {
    return {"GameController", [](engine::GameObject& root) {
                auto& controller = root.AddComponent<game::GameController>();
                AssignUpgradeLines(controller);
                AssignTrashTemplates(controller);
                // Coins given by a routine are paid by the routine: the burst is only a show.
                controller.itemCoinTemplate = CoinBurst({.showOnly = true});
                controller.UIToy = ToyPopup();
                controller.UIAccesory = AccesoryPopup();
                controller.UIAccesoryRetake = AccesoryRetakePopup();
                controller.itemToyGroupTemplate = ToyIconGroup();
                controller.UIPlayer = PlayerUpgradesPanel();
                // The number in the field and the argument must agree, or a machine would open
                // another one's panel.
                controller.UICoinMachine0 = CoinMachinePanel(0);
                controller.UICoinMachine1 = CoinMachinePanel(1);
                controller.UICoinMachine2 = CoinMachinePanel(2);
                controller.UIMessage = MessagePopup();
                controller.UIMessageWorker = WorkerMessagePopup();
                controller.UIConfig = SettingsWindow();
            }};
}

}  // namespace content
