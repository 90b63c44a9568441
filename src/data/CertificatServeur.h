#pragma once

#include "data/ConnectionSettings.h"
#include "data/Errors.h"

#include <optional>

// Qt's MySQL driver checks that the server's certificate was signed by the
// named authority, never that it was made out to the server's host name: a
// certificate stolen from any host of the school would pass. This opens one
// connection with the MariaDB C client, which can ask for both, before Qt
// connects. Nothing when the server encrypts with a certificate signed by
// `tls.Ca` and made out to `settings.Serveur`; otherwise why not, in French
// when TLS is the reason, the library's own text for any other failure.
std::optional<DbError> VerifierCertificatServeur(const ConnectionSettings& settings, const TlsSettings& tls);
