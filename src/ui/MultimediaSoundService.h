#pragma once

#include "platform/SoundService.h"

// Plays wave files on the sound device, asynchronously; silent when the file
// or the device is missing.
class MultimediaSoundService : public SoundService {
public:
    void play(const QString& path) override;
};
