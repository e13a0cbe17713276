// The game's version text, as the start-up window title shows it.
extern const char* const kGameVersion;
const char* const kGameVersion = "Glimmora2-AS-3.15-2019.7.15";
