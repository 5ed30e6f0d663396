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
  ${CMAKE_CURRENT_LIST_DIR}/TsvAsset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Localization.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationExtensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIParameter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundPool.cpp
)
