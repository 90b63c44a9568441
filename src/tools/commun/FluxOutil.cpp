/*
 * Function-local static streams, created on first use, shared by every caller.
 */
#include "tools/commun/FluxOutil.h"

#include <cstdio>

QTextStream& SortieOutil() {
    static QTextStream out(stdout);
    return out;
}

QTextStream& ErreursOutil() {
    static QTextStream err(stderr);
    return err;
}
