#pragma once
// The object names the game code compares with and looks objects up by. A name ending in "_" is
// given to live clones; the same name without it is the level's hidden template they are made
// from.

namespace ObjectNames {

inline constexpr const char* kTreasure = "treasure";
inline constexpr const char* kAmmoClone = "ammo_";
inline constexpr const char* kAmmo = "ammo";
inline constexpr const char* kEnemyClone = "enemy_";
inline constexpr const char* kEnemy = "enemy";
inline constexpr const char* kBulletClone = "bullet_";
inline constexpr const char* kBullet = "bullet";
inline constexpr const char* kBombClone = "bomb_";
inline constexpr const char* kBomb = "bomb";
inline constexpr const char* kPlayerOne = "playerOne";
inline constexpr const char* kPlayerOneDialog = "player1Dialog";
inline constexpr const char* kPlayerTwo = "playerTwo";
inline constexpr const char* kPlayerTwoDialog = "player2Dialog";
inline constexpr const char* kCamera = "camera";
inline constexpr const char* kExplosionClone = "explosion_";
inline constexpr const char* kExplosion = "explosion";
// The grid entity, and the tile map its collider is built from.
inline constexpr const char* kGrid = "grid";

} // namespace ObjectNames
