#pragma once
// One entry of a bank-slip field map: which dataset column feeds which JSON key of the bank-slip
// registration API, and the JSON type of the field.
#include <cstdint>
#include <string>

namespace ordax::clients::bank_slip {

// JSON type of a field, stored in one byte.
enum class TJSONTipoCampo : std::uint8_t {
    tpString,
    tpNumeric,
    tpInteger,
    tpBoolean,
    tpDate,
    tpDateTime,
    tpMoney
};

class TDeDadosParaJSON {
  public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(std::move(ANomeColunaDataSet)),
          FNomeColunaAPI(std::move(ANomeColunaAPI)),
          FTipoDoCampoJSON(ATipoDoCampoJSon) {}

    const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void setNomeColunaDataSet(std::string v) { FNomeColunaDataSet = std::move(v); }
    const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
    void setNomeColunaAPI(std::string v) { FNomeColunaAPI = std::move(v); }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void setTipoDoCampoJSON(TJSONTipoCampo v) { FTipoDoCampoJSON = v; }

  private:
    std::string FNomeColunaDataSet;
    std::string FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

}  // namespace ordax::clients::bank_slip
