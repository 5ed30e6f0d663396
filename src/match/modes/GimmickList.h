#pragma once

// Court gimmick of a battle-board stage (its gimmickNum).
enum class GimmickList { None = 0, PointStock = 1, SpeedChange = 2 };
