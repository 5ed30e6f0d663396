#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// `badminton-headless --data-dir DIR --api URL account VERB ...`: drives the real account-move
// dialogs without a window on the player's real store, printing each message the dialogs show,
// the masked account uid, the account ID and the wallet.
//   status                       the start-up check of the stored account (and its upload)
//   register ID PASSWORD         the register dialog
//   change-id NEW_ID PASSWORD    the change-ID dialog
//   change-password OLD NEW      the change-password dialog
//   receive ID PASSWORD          the receive dialog: takes the account over onto this device
struct AccountCommand {
    std::string dataDir;
    std::string api;
    std::string verb;
    std::vector<std::string> values;

    // True when the arguments ask for an account run.
    static bool Requested(const std::vector<std::string_view>& args);
    // False with an error text for a malformed command line.
    static bool Parse(const std::vector<std::string_view>& args, AccountCommand& out, std::string& error);
    static void PrintUsage(std::FILE* out);

    // 0 when the dialog ended as the verb expects, 1 when it ended otherwise, 2 on bad input.
    int Run(std::FILE* out) const;
};
