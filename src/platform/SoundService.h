#pragma once

#include <QString>

#include <memory>

// Plays a wave file without waiting for it to end. The program's own
// implementation uses the sound device; tests put in one that records.
class SoundService {
public:
    virtual ~SoundService() = default;
    // `path` is absolute or relative to the program's data folder (the
    // sounds shipped with it); does nothing when the file does not exist.
    virtual void play(const QString& path) = 0;
};

SoundService& sounds();
// Installs a service and returns the previous one.
std::unique_ptr<SoundService> setSoundService(std::unique_ptr<SoundService> service);
