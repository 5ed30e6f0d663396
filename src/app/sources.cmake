# Source files of src/app, listed one by one (paths from ${CMAKE_CURRENT_LIST_DIR}).
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DialogParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameBoot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScenes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TitleContentScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TitleManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TitleServerDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainManagerOnlineData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/achievement/AchievementMeasure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/MenuScreenKit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/PictureCatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus/ScreenVisit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/player/RateRewardDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rackets/RacketDetails.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rackets/RacketSelectManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rackets/RacketSelectNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rackets/RacketSelectScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rackets/RacketSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rackets/RacketSetBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rackets/RacketStatusCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rackets/StrengthenDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shop/ShopManager.cpp
)
