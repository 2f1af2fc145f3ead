#pragma once
// Keeps a table that anyone may write to at its newest rows.
#include <cstdint>

#include "backend/Database.h"

namespace backend {

// Drops the rows of table whose integer key "id" lies more than cap below
// its newest, so the table keeps at most cap rows, the newest ones. Run it in
// the transaction of the insert, so that a refused or failed write drops
// nothing. Ids only grow in these tables; rows deleted in between only
// leave fewer.
void KeepNewestRows(Database& db, const char* table, std::int64_t cap);

}  // namespace backend
