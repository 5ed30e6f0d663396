#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/player/RankingNode.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "server/RankingDto2.h"
#include "server/RankingJson2.h"

class NameDialog;

// What both ranking screens share: up to rankingMaxCount ranked rows and one row for the
// player, the name prompt on a first visit without a name, and the way back to the title.
class RankingManagerBase : public platform::Component {
public:
    using RankingList = RankingJson2::RankingList;

    std::vector<platform::Handle<RankingNode>> rankingTopNode;
    platform::Handle<RankingNode> originalRankingNode;
    // Builds a row like the template (copies get their own labels and pictures).
    std::shared_ptr<platform::Prefab> rankingNodePrefab;
    std::vector<platform::Handle<RankingNode>> rankingNodeList;
    int rankingMaxCount = 100;
    platform::Handle<platform::GameObject> rankingScrollRect;
    platform::Handle<NameDialog> nameDialog;
    platform::Handle<platform::GameObject> nameChangeCloseButton;
    platform::Handle<platform::GameObject> communicationFailureDialog;
    std::shared_ptr<RankingDto2> userDate;

    // The screen's own start once a name is stored; the base part builds the rows.
    virtual void Initialize();
    void NodeIns();
    void RankingSet(const RankingList& list, const std::shared_ptr<RankingDto2>& ownRecord, int pointType);
    void LastNodeSet(bool rankingInUser, const std::shared_ptr<RankingDto2>& ownRecord, int pointType);

    // Buttons: the name dialog's confirm, back to the title, and closing the failure notice.
    void NameChange();
    void TitleMove();
    void CloseCommunicationFailure();

protected:
    void Start() override;
    void ShowCommunicationFailure();
};
