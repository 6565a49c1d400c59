// Which dialect a script is written in, for a run that names none: the
// command line reads MySQL/MariaDB scripts as such without --dialect.
#pragma once

#include <string_view>

#include "core/kvtTypes.h"

// srvMySQL when the text holds syntax only MySQL writes (backquoted names,
// version comments "/*!", DELIMITER lines, ENGINE=, AUTO_INCREMENT, types
// such as TINYINT, DATETIME, LONGTEXT or UNSIGNED) and
// nothing only Firebird writes (SET TERM, SET SQL DIALECT, generators, BLOB
// sub-types, COMPUTED BY, system tables RDB$); srvInterBase for the
// opposite; srvNone when it tells neither or both. String literals, quoted
// names and comments other than version comments do not count.
TServerType DetectScriptDialect(std::string_view text);

// The dialect of a run over two scripts: MySQL when one of them is MySQL and
// neither is Firebird, otherwise Firebird.
TServerType DetectRunDialect(std::string_view master, std::string_view target);
