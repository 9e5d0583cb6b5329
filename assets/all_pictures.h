// Every picture of the program in the order of assets/pictures.list, for the
// tools and tests that go over all of them (the contact sheet, the picture
// tests). When a picture is added to the list, add its handle here too: the
// picture tests fail while a built-in picture is missing from this table.
#pragma once
#include "pictures.h"

namespace pic {

inline constexpr ui::Picture all[] = {
    pic::fbi_banner, pic::dod_banner, pic::koan_banner, pic::id_pass_captions,
    pic::login_button_pressed, pic::login_button_raised, pic::cancel_button_pressed,
    pic::cancel_button_raised, pic::access_denied, pic::access_granted, pic::connecting, pic::dot,
    pic::login_prompt, pic::fbi_seal_panel, pic::dod_seal_panel, pic::koan_notice_panel,
    pic::white_corner, pic::tongue_face, pic::i_agree_button_pressed, pic::i_agree_button_raised,
    pic::control_panel_title, pic::about_button_pressed, pic::about_button_raised, pic::letter_s,
    pic::letter_o, pic::letter_r, pic::letter_y, pic::letter_b, pic::letter_u, pic::letter_t,
    pic::letter_i, pic::heading_apostrophe, pic::heading_dot, pic::morvane_title,
    pic::plaque_quonrel, pic::plaque_composer_cool, pic::plaque_japanism, pic::plaque_composer,
    pic::plaque_question, pic::plaque_tragedy, pic::plaque_trust_no_one, pic::plaque_cellist,
    pic::computer_screen_blue, pic::computer_screen_black, pic::floppy, pic::floppy_negative,
    pic::disconnect_pressed, pic::disconnect_raised, pic::ok_button_pressed, pic::ok_button_raised,
    pic::warning_sign, pic::desktop_pc, pic::fbi_banner_strip, pic::agent_card_1, pic::agent_card_2,
    pic::agent_card_3, pic::agent_card_4, pic::agent_card_5, pic::agent_card_6, pic::agent_card_7,
    pic::agent_panel_blank, pic::search_button_pressed, pic::search_button_raised,
    pic::floppy_large, pic::desktop_pc_large, pic::processing, pic::succeeded,
    pic::download_button_pressed, pic::download_button_raised, pic::classified_notice,
    pic::sequrity_notice, pic::security_act_notice, pic::two_computers_fragment,
    pic::virus_emitting, pic::skull, pic::icon_com_32, pic::icon_analyzer_16, pic::icon_analyzer_32,
    pic::icon_folder_16, pic::icon_folder_32, pic::icon_folder_yellow_16,
    pic::icon_folder_yellow_32, pic::icon_emitting_32,
};

}  // namespace pic
