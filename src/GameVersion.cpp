// Anchors the game library while its folders fill up.
namespace game {
extern const char* const VERSION;
const char* const VERSION = "0.1.0";
} // namespace game
