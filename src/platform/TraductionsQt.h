#pragma once

// Qt's own texts in French: the buttons of standard dialogs, the menus of
// text fields, the file dialogs and the command-line parser's messages.
// The translation comes with Qt (Debian's qt6-translations-l10n). Call it
// once the application object exists and before any window or option
// parser is made. False when no French translation could be loaded: Qt
// then stays in English, which is no reason to stop.
bool ChargerTraductionsQt();
