# Source files of src/data, listed one by one.
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneObjectExtensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServerSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoredValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MstData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MstRacketTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MstSkillTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MstCpuTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MstFreeBattleTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MstBoardTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MstBoardMissionTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MstAchievementTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MstGachaTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneChangeEffectCover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneChangeEffectFadeInOut.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneChangeEffectFadeCanvasGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneChangeEffectTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLoaderThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneChange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneChangeButton.cpp
)
