/*
 * One function-local static, built on the first call and returned to every caller.
 */
#include "data/Session.h"

Session& Session::current() {
    static Session session;
    return session;
}
