#pragma once
// The five maps from dataset columns to the JSON keys of the bank-slip registration API. They are
// built once when the library is loaded and freed when it is unloaded.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "service_clients/bank_slip/UDeDadosParaJSON.h"

namespace ordax::clients::bank_slip {

// A plain list of (text, entry) pairs in insertion order: unsorted, duplicate and empty texts
// allowed. The list does not own its entries; whoever fills it frees them.
class TStringList {
  public:
    struct Item {
        std::string text;
        TDeDadosParaJSON* object;
    };
    void AddObject(std::string text, TDeDadosParaJSON* object) {
        items_.push_back({std::move(text), object});
    }
    std::size_t Count() const { return items_.size(); }
    const std::string& Strings(std::size_t i) const { return items_.at(i).text; }
    TDeDadosParaJSON* Objects(std::size_t i) const { return items_.at(i).object; }
    // Index of the first entry whose text equals the given one, ignoring ASCII case; -1 when none.
    int IndexOf(std::string_view text) const;

  private:
    std::vector<Item> items_;
};

// The maps, in the order they are built. Null while the maps are not built.
extern std::unique_ptr<TStringList> MapeamentoTitulo;
extern std::unique_ptr<TStringList> MapeamentoImpressao;
extern std::unique_ptr<TStringList> MapeamentoCedente;
extern std::unique_ptr<TStringList> MapeamentoConta;
extern std::unique_ptr<TStringList> MapeamentoConvenio;

// Builds the five maps; runs once however often it is called until finalizeMaps().
void initializeMaps();
// Frees the five maps and their entries; runs once for each initializeMaps() that built them.
void finalizeMaps();

// How one entry is freed (a test can stand in a failing one).
using EntryRelease = std::function<void(TDeDadosParaJSON*)>;
// Frees every entry of the map in index order, going on past an entry whose freeing fails, then
// the list itself, and clears the variable. Nothing happens when the variable holds no list.
void LiberarMapeamento(std::unique_ptr<TStringList>& map, const EntryRelease& release = {});

}  // namespace ordax::clients::bank_slip
