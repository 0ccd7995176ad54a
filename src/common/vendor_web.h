#pragma once
#include <QString>

// The vendor's web server as both programs reach it: a built-in host, or the
// host (or host:port) that ORLENDA_WEB_HOST names.
namespace common {

// "http://" and the host, without a trailing "/". An override that is not a
// plain host or host:port is ignored with a warning, so a typo never sends a
// request somewhere unexpected.
QString vendor_web_base();

}  // namespace common
