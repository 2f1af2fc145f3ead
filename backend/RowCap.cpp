#include "backend/RowCap.h"

#include <string>

namespace backend {

void KeepNewestRows(Database& db, const char* table, std::int64_t cap) {
  // A range on the key: one index seek, however long the table.
  db.Execute(
      std::string("DELETE FROM ") + table + " WHERE id <= (SELECT MAX(id) FROM " + table + ") - ?",
      {cap});
}

}  // namespace backend
