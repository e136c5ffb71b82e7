#pragma once
// An in-memory table with the dataset API: define fields, open (empty), then append rows.
#include "platform/db/dataset.h"

namespace ordax::db {

class MemoryDataset : public Dataset {
  public:
    MemoryDataset() = default;
    // Defines a data field; only while closed.
    void addField(std::string name, FieldType type, int size = 0, int precision = 0, int scale = 0);
    // Removes every field definition (closed only).
    void clearFields();
    // Copies the field definitions of another dataset (its data fields).
    void copyStructure(const Dataset& other);
    // Removes every row (stays open).
    void emptyTable();

  protected:
    void doOpen(std::vector<ColumnInfo>& columns, int& sourceRows) override;

  private:
    std::vector<ColumnInfo> defs_;
};

}  // namespace ordax::db
