/*
 * Keeps a list of column definitions that changes only while the dataset is closed; opening hands
 * the base class that list and zero source rows.
 */
#include "platform/db/memory_dataset.h"

namespace ordax::db {

void MemoryDataset::addField(std::string name, FieldType type, int size, int precision, int scale) {
    if (active()) throw DatasetError("Cannot perform this operation on an open dataset");
    ColumnInfo c;
    c.name = std::move(name);
    c.type = type;
    c.size = size;
    c.precision = precision;
    c.scale = scale;
    defs_.push_back(std::move(c));
}

void MemoryDataset::clearFields() {
    if (active()) throw DatasetError("Cannot perform this operation on an open dataset");
    defs_.clear();
}

void MemoryDataset::copyStructure(const Dataset& other) {
    // Throws on an open dataset before any definition is touched.
    clearFields();
    for (int i = 0; i < other.fieldCount(); ++i) {
        const Field& f = other.field(i);
        if (!f.calculated()) addField(f.name(), f.type(), f.size(), f.precision(), f.scale());
    }
}

void MemoryDataset::emptyTable() {
    // On a closed dataset this does nothing, without an error.
    if (active()) clearRows();
}

void MemoryDataset::doOpen(std::vector<ColumnInfo>& columns, int& sourceRows) {
    // Copied, not moved, so the definitions remain for a later open.
    columns = defs_;
    sourceRows = 0;
}

}  // namespace ordax::db
