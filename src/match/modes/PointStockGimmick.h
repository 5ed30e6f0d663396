#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/modes/GimmickBase.h"
#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/Renderer.h"

// A bonus target worth 1 or more points: each one the shuttle passes adds its worth to the
// rally's stock, which the rally's winner takes as bonus points. Its worth is drawn at set-up;
// a bigger worth shows a bigger target with its own frame and number.
class PointStockGimmick : public GimmickBase {
public:
    // Per worth (index = worth - 1): the size factor and the sprites of frame and number.
    std::vector<float> scaleChangeValueArray;
    std::vector<std::string> frameSpriteArray;
    std::vector<std::string> numberSpriteArray;
    platform::Handle<platform::Renderer> frameSprite;
    platform::Handle<platform::Renderer> numberSprite;
    platform::Handle<platform::Animator> anim;
    int stockPointVolume = 0;
    bool hitCheck = false;

    std::unique_ptr<platform::Component> Clone() const override { return CloneAs<PointStockGimmick>(); }

    // How many worths the arrays describe: the shortest of the three.
    int WorthCount() const;
    // Checks the arrays when the kind starts: logs every problem and says whether targets
    // can show their worth as drawn. Targets still play when it fails (below).
    bool AssetCheck() const;

    void PointStockGimmickSet(GimmickManager* manager, Shuttle* targetShuttle);
    void GimmickUpdate() override;
    void ShuttleHitAction() override;

protected:
    void Awake() override;
};
