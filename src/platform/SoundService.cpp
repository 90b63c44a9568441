/*
 * Holds one process-wide sound service in a function-local static that starts silent; sounds()
 * hands it out and setSoundService swaps it, so a service is always installed.
 */
#include "platform/SoundService.h"

namespace {

class SilentSoundService : public SoundService {
public:
    void play(const QString&) override {}
};

std::unique_ptr<SoundService>& slot() {
    static std::unique_ptr<SoundService> service = std::make_unique<SilentSoundService>();
    return service;
}

}  // namespace

SoundService& sounds() {
    return *slot();
}

std::unique_ptr<SoundService> setSoundService(std::unique_ptr<SoundService> service) {
    std::unique_ptr<SoundService> previous = std::move(slot());
    slot() = service ? std::move(service) : std::make_unique<SilentSoundService>();
    return previous;
}
