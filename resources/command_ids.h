// Command identifiers of the menus, accelerators and toolbar buttons.
#pragma once
