# Source files of src/online, listed one by one (paths from ${CMAKE_CURRENT_LIST_DIR}).
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OnlineDto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlineManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlineManagerCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlineManagerReceive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlineManagerSend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResumeSequence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnlineGameController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lobby/BattleDataManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lobby/GradeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lobby/LeagueManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lobby/LifeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lobby/LifeRecoveryDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lobby/NameDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lobby/Online.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lobby/OnlineBattleData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lobby/OnlineUser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/match/OnlineNumberText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/match/ReproductionAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room/GameStatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room/RoomHubCall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room/RoomHubClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room/RoomMember.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room/Room.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room/RoomReconnection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/room/RoomOnlineAdapter.cpp
)
