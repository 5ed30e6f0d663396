// The online manager's check before pairing, the rematch check, the title's fetch, the
// failure report and the start-over.
#include <stdexcept>
#include <string>

#include "data/Language.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "online/OnlineManager.h"
#include "online/ResumeSequence.h"
#include "online/lobby/Online.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void OnlineManager::FetchInfo(std::function<void(std::shared_ptr<Redezoriv::OnlineInfoJson>)> ok,
                              std::function<void()> fail) {
    // The answer may come after this scene's manager is gone; it is then dropped.
    std::weak_ptr<int> life = life_;
    auto onOk = [life, ok = std::move(ok)](std::shared_ptr<Redezoriv::OnlineInfoJson> info) {
        if (!life.expired()) ok(std::move(info));
    };
    auto onFail = [life, fail = std::move(fail)] {
        if (!life.expired()) fail();
    };
    if (infoFetch_) {
        infoFetch_(std::move(onOk), std::move(onFail));
    } else {
        Online::CheckServerInformation(std::move(onOk), std::move(onFail));
    }
}

void OnlineManager::InitializeMatching() { StartCoroutine(InitializeMatchingRoutine()); }

platform::Coroutine OnlineManager::InitializeMatchingRoutine() {
    ResetConnection();
    if (room_) {
        room_->SetAutoReconnecting(false);
        co_await room_->Shutdown(1);
    }
    platform::Log::Info("InitializeMatching");
    if (!SaveData::RoomIdSave().empty()) {
        try {
            FindInternetMatch(true);
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("FindInternetMatch Error: ") + e.what());
        }
        platform::Log::Info("RoomIdあったので復元");
    }
}

void OnlineManager::FindInternetMatch(bool restore) {
    findInternetMatch_ = [this, restore] {
        if (!restore) SetPlayIdCount(0);
        LoadingSet(true);
        FetchInfo([this, restore](std::shared_ptr<Redezoriv::OnlineInfoJson> info) {
                      StartCoroutine(FindInternetMatchRoutine(restore, std::move(info)));
                  },
                  [this, restore] { ServerErrorDialog(1, restore, std::string()); });
    };
}

int OnlineManager::InfoGate(const Redezoriv::OnlineInfoJson& info) {
    const Redezoriv::OnlineInfoDto* first = info.FirstRow();
    if (!first) return 2;
    const Redezoriv::OnlineInfoDto& row = *first;
    if (row.online_ver > SaveData::OnlineLocalVersion) return 3;
    if (row.info_type == 1) {
        if (!info.beta || info.beta->active == 0 || (info.beta->active == 2 && !GameController::IsDebug)) return 6;
    }
    if (!GameController::IsDebug && row.maintenance != 0) return 4;
    if (!info.userData) return 8;
    if (info.lifeCheck == 0) return 7;
    return 0;
}

namespace {
std::string MaintenanceMessage(const Redezoriv::OnlineInfoJson& info) {
    const Redezoriv::OnlineInfoDto* row = info.FirstRow();
    if (!row) return std::string();
    switch (Language::NowLanguage) {
        case Language::LANGUAGE::English: return row->message_en.value_or(std::string());
        case Language::LANGUAGE::Chinese: return row->message_cn.value_or(std::string());
        default: return row->message_jp.value_or(std::string());
    }
}
}  // namespace

platform::Coroutine OnlineManager::FindInternetMatchRoutine(bool restore,
                                                            std::shared_ptr<Redezoriv::OnlineInfoJson> info) {
    bool failed = false;
    try {
        if (!info) throw std::runtime_error("empty online info");
        OnlineInfoJson = info;
        if (ignoreFlg) {
            info->server_no = 0;
            info->server_no_result = 0;
        }
        IOnlineRoom& room = RoomOrThrow();
        if (!room.SetIsFriend(FriendMode)) {
            ServerErrorDialog(5, restore, std::string());
            co_return;
        }
        if (const int refused = InfoGate(*info)) {
            ServerErrorDialog(refused, restore, refused == 4 ? MaintenanceMessage(*info) : std::string());
            co_return;
        }
        auto ok = std::make_shared<bool>(false);
        co_await room.SetUp(ok);
        if (!*ok) {
            // The connection has asked for the title itself; the check ends here.
            platform::Log::Error("Room.SetUp failed");
            co_return;
        }
        if (info->FirstRow()->info_type == 1 && info->beta && info->beta->active != 0) {
            platform::Log::Info("βテスト開催中: " + info->beta->start.ToText() + " - " + info->beta->end.ToText());
        } else {
            platform::Log::Info("開催中");
        }
        if (Restore() && room.SetIsFriend(std::nullopt)) {
            co_await room.RunJoin(true, 0);
        } else if (SaveData::RoomIdSave().empty()) {
            platform::Log::Info("チェック成功");
            isStartButton = true;
            ignoreFlg = false;
        } else {
            ComebackError(2);
            LoadingSet(false);
        }
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("FindInternetMatch: ") + e.what());
        failed = true;
    }
    // A failure inside the check is reported like a failed connection, not left to the cover.
    if (failed) ServerErrorDialog(1, restore, std::string());
}

void OnlineManager::RetryInternetMatch(std::function<void()> endAction) {
    findInternetMatch_ = [this, endAction = std::move(endAction)] {
        LoadingSet(true);
        FetchInfo(
            [this, endAction](std::shared_ptr<Redezoriv::OnlineInfoJson> info) {
                const int refused = info ? InfoGate(*info) : 2;
                if (refused) {
                    ServerErrorDialog(refused, false, refused == 4 ? MaintenanceMessage(*info) : std::string());
                    return;
                }
                LoadingSet(false);
                if (endAction) endAction();
            },
            [this] { ServerErrorDialog(1, false, std::string()); });
    };
}

void OnlineManager::CheckOnlineHold(std::function<void(std::shared_ptr<Redezoriv::OnlineInfoJson>)> result) {
    findInternetMatch_ = [this, result = std::move(result)] {
        FetchInfo(
            [result](std::shared_ptr<Redezoriv::OnlineInfoJson> info) {
                try {
                    if (result) result(info && info->FirstRow() ? info : nullptr);
                } catch (const std::exception& e) {
                    platform::Log::Error(std::string("CheckBeta 1: ") + e.what());
                }
            },
            [result] {
                try {
                    if (result) result(nullptr);
                } catch (const std::exception& e) {
                    platform::Log::Error(std::string("CheckBeta 2: ") + e.what());
                }
            });
    };
}

void OnlineManager::ServerErrorDialog(int errorType, bool restore, const std::string& message) {
    LoadingSet(false);
    if (restore) {
        platform::Log::Error("復元チェック失敗");
        return;
    }
    std::string text = Localization::GetText("240");
    switch (errorType) {
        case 1: platform::Log::Error("チェック失敗: 接続に失敗"); break;
        case 2: platform::Log::Error("チェック失敗: mst取得に失敗"); break;
        case 3:
            platform::Log::Error("チェック失敗: オンラインのバージョンが古い");
            if (updateDialog) updateDialog->SetActive(true);
            return;
        case 4:
            platform::Log::Error("チェック失敗: メンテナンス中");
            text = message;
            break;
        case 5: platform::Log::Error("チェック失敗: Room.ChannelState != Ready"); break;
        case 6:
            platform::Log::Info("チェック: ベータテストの開催期間外");
            text = Localization::GetText("241");
            break;
        case 7:
            platform::Log::Info("チェック: ライフ足りない");
            text = Localization::GetText("192");
            break;
        case 8: platform::Log::Info("チェック: ライフ確認失敗"); break;
        default: platform::Log::Error("チェック失敗: null"); return;
    }
    ShowNotice(text);
}

void OnlineManager::ComebackError(int type) {
    platform::Log::Error("ComebackError: " + std::to_string(type));
    SaveData::SetRoomIdSave(std::string());
    if (OnlineInfoJson) {
        OnlineInfoJson->server_no = 0;
        OnlineInfoJson->server_no_result = 0;
    }
    ignoreFlg = true;
    platform::Log::Error(std::string("ペナルティ: ") + (SaveData::GamePauseOnline().empty() ? "なし" : "あり"));
    if (ResumeSequence* resume = ResumeSequence::Instance()) resume->Resume();
}
