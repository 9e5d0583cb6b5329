// The prankster's road, step by step: the parts that test scripts are built
// from. Each is a script of its own, awaited like a single step:
//
//     co_await PickTarget(s, TForm2::kPentagon);
//     co_await LogIn(s);
//     co_await s.After(9000);
//     EXPECT_EQ(s.TopModal(), Form10);
//
// A part starts wherever the program stands and does no checks of its own:
// the scripts that await it say what must be seen.
#pragma once

#include <string>

#include "stage.h"

// The corner door: the pointer into the login window's lower-left corner
// reveals the tiny face, whose click opens the control panel modally.
Script OpenControlPanel(Stage& s);

// The control panel, opened by the corner door: the target server written
// into the server list, then OK. The panel is closed when the part ends, and
// the login window shows the server's banner and seal.
Script PickTarget(Stage& s, std::string server);

// The same with the password analyzer switched on before OK: the analyzer is
// up in front of the login window when the part ends.
Script BringUpAnalyzer(Stage& s, std::string server);

// The accomplice's login in front of the audience: the ID and the password
// typed into the login window, then Enter in the password field (the one
// trigger that plays the sound of a granted FBI login).
Script LogIn(Stage& s, std::string id = "root", std::string password = "fern");

// An FBI login with the control panel's defaults, and the 9.9 s of the
// granted sequence: the FBI menu is up when the part ends.
Script LogInToTheFbiMenu(Stage& s);

// The one command of the command console, which is on the screen: "emit
// virus" typed into its command field, then Enter. The emitting window is up
// when the part ends.
Script EmitVirus(Stage& s);
