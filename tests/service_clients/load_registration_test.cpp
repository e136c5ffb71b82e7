// Loading the module library registers every declared service client once, in link order, before
// anything else of the library runs; unloading it takes them out of the runtime again.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/soap/registry.h"

using ordax::soap::Registry;

TEST(DeclaredClientsAtLoad, TheLibraryRegistersEveryUnitOnceInLinkOrder) {
    ASSERT_EQ(Registry::instance().unitCount(), 0u);
    void* lib = dlopen(ORDAX_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    const std::vector<std::string> expected = {"WSCargas",
                                               "WSNFe",
                                               "WSCTe",
                                               "WSMDFe",
                                               "InvoiceCareServices1",
                                               "WS_MDE",
                                               "U_RoterizacaoVisilogWS",
                                               "ApisulLog",
                                               "WS_PamCard",
                                               "U_AverbacaoSeguroATM",
                                               "WSIntegracaoRavex",
                                               "WSIntegracaoSafeTrace"};
    std::vector<std::string> got;
    for (std::size_t i = 0; Registry::instance().unitAt(i); ++i)
        got.push_back(Registry::instance().unitAt(i)->name);
    EXPECT_EQ(got, expected);
    // The runtime outlives the library: unloading takes the units out, and loading again puts them back.
    EXPECT_EQ(dlclose(lib), 0);
    EXPECT_EQ(Registry::instance().unitCount(), 0u);
    lib = dlopen(ORDAX_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    EXPECT_EQ(Registry::instance().unitCount(), expected.size());
    EXPECT_NE(Registry::instance().interface("ATMWebSvrPortType"), nullptr);
    // The traceability service's interface is declared without its message classes.
    const auto* leitor = Registry::instance().interface("LeitorCarnesWS");
    ASSERT_NE(leitor, nullptr);
    EXPECT_EQ(Registry::instance().unitOfInterface(*leitor)->classCount, 0u);
    EXPECT_EQ(dlclose(lib), 0);
    EXPECT_EQ(Registry::instance().interface("ATMWebSvrPortType"), nullptr);
}
