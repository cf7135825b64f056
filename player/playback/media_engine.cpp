// The interface's meta-object code lives in this target; there is nothing else to define.
#include "player/playback/media_engine.h"
