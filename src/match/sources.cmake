# Source files of src/match, listed one by one (paths from ${CMAKE_CURRENT_LIST_DIR}).
target_sources(game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CameraMove.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CourtTargetArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GimmickBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GimmickCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GimmickManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MatchCameraSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointStockGimmick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Racket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RacketAim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RacketInfomation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RacketSkillAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RacketSkillActionFeint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RacketSkills.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RacketTouchInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScoreManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shuttle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShuttleChangeGimmick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShuttleDummy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShuttlePathFollower.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShuttleTrajectoryPrediction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaminaGauge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SwipeDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrajectoryShotRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WipeCamera.cpp
)
